#include "CdTestSupport.h"

#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace TestSupport {

QString MakeDiscImage(const QTemporaryDir &dir, const QString &name)
{
    QFile sheet(FixturePath(QStringLiteral("discs/") + name));
    if (!sheet.open(QIODevice::ReadOnly))
        return QString();
    const QString text = QString::fromUtf8(sheet.readAll());
    const QRegularExpressionMatch file = QRegularExpression(QStringLiteral("FILE \"([^\"]+)\"")).match(text);
    const QRegularExpressionMatch sectors = QRegularExpression(QStringLiteral("REM SECTORS (\\d+)")).match(text);
    if (!file.hasMatch() || !sectors.hasMatch())
        return QString();
    QFile image(QDir(dir.path()).filePath(file.captured(1)));
    // resize() sets the length without writing data. A sheet with "REM SECTORS 10" gives 10 * 2352
    // = 23,520 bytes.
    if (!image.open(QIODevice::WriteOnly) || !image.resize(sectors.captured(1).toLongLong() * 2352))
        return QString();
    const QString cuePath = QDir(dir.path()).filePath(name);
    QFile cue(cuePath);
    if (!cue.open(QIODevice::WriteOnly) || cue.write(text.toUtf8()) < 0)
        return QString();
    return cuePath;
}

} // namespace TestSupport
