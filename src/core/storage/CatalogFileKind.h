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

// Whether the engine's refusal of the file with a key is a wrong key: its first bytes show no
// plain SQLite file, no other known kind and no text, as an encrypted catalog's do.
bool LooksEncrypted(const QString &path);

// The message for a readable database without the catalog's tables; detail says what is missing.
QString NotACatalog(const QString &path, const QString &detail);

} // namespace CatalogFileKind
