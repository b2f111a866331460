#include "TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace TestSupport {

QString FixturePath(const QString &name)
{
    return QDir(qEnvironmentVariable("CALYX_FIXTURES")).filePath(name);
}

QByteArray FileHash(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

} // namespace TestSupport
