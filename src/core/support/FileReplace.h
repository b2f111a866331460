#pragma once

#include <QString>

// Files replaced whole or not at all: the new content is written beside the target under
// another name, then takes the target's place in one step.
namespace FileReplace {

// Puts the finished file in target's place once its bytes are on the disk, so a crash or a
// failure at any moment leaves either the old target or the new file, whole. On failure the
// finished file is removed, the target is as it was, and error says why.
bool MoveOver(const QString &finished, const QString &target, QString *error);

} // namespace FileReplace
