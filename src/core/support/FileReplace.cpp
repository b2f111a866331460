#include "support/FileReplace.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool SyncToDisk(const QString &path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

} // namespace

namespace FileReplace {

bool MoveOver(const QString &finished, const QString &target, QString *error)
{
    // Without the sync a crash soon after the rename could leave the new name on an empty file.
    if (!SyncToDisk(finished, O_RDONLY)
        || std::rename(QFile::encodeName(finished).constData(), QFile::encodeName(target).constData()) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(finished);
        return false;
    }
    // The rename itself is on the disk once the folder is (best effort: some file systems refuse).
    SyncToDisk(QFileInfo(target).absolutePath(), O_RDONLY | O_DIRECTORY);
    return true;
}

} // namespace FileReplace
