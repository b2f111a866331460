#include "CoverImageCopy.h"

#include "settings/ProgramInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const int kAttempts = 100;
// The longest file name the file systems take, in bytes of the file name encoding.
const int kMaxNameBytes = 255;

QString SafeName(QString name)
{
    MakeSafeFileName(name);
    return name;
}

// The cleaned title, shortened where needed so that it and the longest suffix tried still make
// a name the file system takes; a long title would otherwise make every attempt fail.
QString FittingTitle(const QString &title, const QString &side, const QString &ext)
{
    QString fitted = SafeName(title).left(kMaxNameBytes);
    const int suffixBytes =
        int(QFile::encodeName(SafeName(QStringLiteral("(%1)_%2.%3").arg(side, QString::number(kAttempts), ext))).size());
    while (!fitted.isEmpty() && int(QFile::encodeName(fitted).size()) + suffixBytes > kMaxNameBytes) {
        fitted.chop(1);
        if (!fitted.isEmpty() && fitted.back().isHighSurrogate())
            fitted.chop(1);
    }
    return fitted;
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
    const QString ext = dot < 0 ? QString() : fileName.mid(dot + 1);

    QDir dir(imageDir);
    if (!imageDir.isEmpty() && !dir.mkpath(QStringLiteral(".")))
        return QString();

    const QString fitted = FittingTitle(title, side, ext);
    QString name = SafeName(QStringLiteral("%1(%2).%3").arg(fitted, side, ext));
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        // QFile::copy never overwrites an existing file.
        if (IsPlainFileName(name) && QFile::copy(sourcePath, dir.filePath(name)))
            return name;
        name = SafeName(QStringLiteral("%1(%2)_%3.%4").arg(fitted, side, QString::number(attempt), ext));
    }
    return QString();
}
