/*
 * Copies a cover picture into the image folder under a name built from title and side, and returns
 * that name without the folder. Taken names are avoided by trying numbered ones; an empty result
 * means that nothing was copied.
 */
#include "CoverImageCopy.h"

#include "settings/ProgramInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The first try has no number, so the suffixes tried run from _1 to _99.
const int kAttempts = 100;

QString SafeName(QString name)
{
    MakeSafeFileName(name);
    return name;
}

// A name that stays inside the folder: one path component, not "." or "..".
bool IsPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && QFileInfo(name).fileName() == name && !name.contains(QLatin1Char('/'));
}

} // namespace

QString CopyCoverImage(const QString &sourcePath, const QString &title, const QString &side,
                       const QString &imageDir)
{
    const QString fileName = QFileInfo(sourcePath).fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // The text after the last dot: "scan.old.jpg" gives "jpg", a name without a dot gives nothing.
    const QString ext = dot < 0 ? QString() : fileName.mid(dot + 1);

    QDir dir(imageDir);
    // An empty imageDir means the current directory, which needs no creating.
    if (!imageDir.isEmpty() && !dir.mkpath(QStringLiteral(".")))
        return QString();

    QString name = SafeName(QStringLiteral("%1(%2).%3").arg(title, side, ext));
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        // QFile::copy never overwrites an existing file.
        if (IsPlainFileName(name) && QFile::copy(sourcePath, dir.filePath(name)))
            return name;
        // If "Abba(front).jpg" cannot be written, "Abba(front)_1.jpg" comes next. Other copy
        // errors, such as an unreadable source, also run through all the tries before the empty
        // result.
        name = SafeName(QStringLiteral("%1(%2)_%3.%4").arg(title, side, QString::number(attempt), ext));
    }
    return QString();
}
