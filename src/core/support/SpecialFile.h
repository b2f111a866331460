#pragma once

#include <QString>

// Opening a named pipe, a device or a socket as a file blocks or reads without end, so paths from
// the user are looked at before anything opens them.
namespace SpecialFile {

// What the path names when it is neither a regular file nor a folder: "a named pipe", "a socket",
// "a character device", "a block device" or "a symbolic link loop". Empty for a regular file, a
// folder or a path that names nothing.
QString KindOf(const QString &path);

} // namespace SpecialFile
