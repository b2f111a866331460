#include "TestSupport.h"

#include <QDir>

namespace TestSupport {

QString FixturePath(const QString &name)
{
    return QDir(qEnvironmentVariable("CALYX_FIXTURES")).filePath(name);
}

} // namespace TestSupport
