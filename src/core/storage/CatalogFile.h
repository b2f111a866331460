#pragma once

#include <QString>

// Making catalog files. Both report failures to the message sink and return false; the target
// is then not left half-written.
namespace CatalogFile {

// A new empty catalog with every table and index, keyed with password (empty: unencrypted).
bool CreateEmptyCatalog(const QString &path, const QString &password);

// A new catalog as a copy of the template, replacing target. When password differs from the
// template's key, the copy is re-keyed with it.
bool CreateFromTemplate(const QString &templatePath, const QString &templatePassword, const QString &target,
                        const QString &password);

// Copies the whole catalog at sourcePath into a new file at target, keyed with password, in the
// current page size and with the source's format version. False with the engine's message;
// the caller removes what was left at target.
bool ExportKeyed(const QString &sourcePath, const QString &sourcePassword, const QString &target,
                 const QString &password, QString *message);

// Rewrites the closed catalog at path as such an export keyed with newKey. The file is replaced
// in one step, and only once the new one opens with newKey; false with the reason, the catalog
// then as it was.
bool ReplaceWithExport(const QString &path, const QString &key, const QString &newKey, QString *message);

} // namespace CatalogFile
