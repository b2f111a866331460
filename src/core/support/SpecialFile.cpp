/*
 * Sorts a path by the mode bits that stat reports, so nothing is opened to find out.
 */
#include "support/SpecialFile.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace SpecialFile {

QString KindOf(const QString &path)
{
    struct stat info = {};
    // stat follows links, so a link to a pipe counts as a pipe; a path that names nothing yields
    // the empty string.
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return errno == ELOOP ? QStringLiteral("a symbolic link loop") : QString();
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("a named pipe");
    if (S_ISSOCK(info.st_mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(info.st_mode))
        return QStringLiteral("a character device");
    if (S_ISBLK(info.st_mode))
        return QStringLiteral("a block device");
    return QString();
}

} // namespace SpecialFile
