#pragma once

#include <QString>

// What a file that is offered as a catalog is, for messages that tell the user why it does not open.
namespace CatalogFileKind {

// Empty when the path names a readable, non-empty file; otherwise why it cannot be a catalog
// (missing, a folder, a named pipe or other special file, unreadable, empty), with the file's name.
QString WhyNotAFile(const QString &path);

// Why the engine found no database it could read with the key, judged by the file's first bytes:
// an unencrypted SQLite file, a file of a known other kind or of text, or else a catalog with
// another password (or a damaged one).
QString WhyNotReadable(const QString &path, bool keyed);

// The message for a readable database without the catalog's tables; detail says what is missing.
QString NotACatalog(const QString &path, const QString &detail);

} // namespace CatalogFileKind
