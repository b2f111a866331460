#pragma once

#include <QString>

class CDatabase;

// The page size of encrypted catalogs: those made before pages grew to 4 KB still open, and
// can be converted.
namespace CatalogPages {

// Whether the open catalog is encrypted with the older 1 KB pages.
bool HasOldPages(CDatabase &db, const QString &password);

// Rewrites the catalog at path (closed) with 4 KB pages, keyed with the same password and
// keeping its format version. The file is replaced only when the new one is complete; a
// failure is reported and leaves it as it was.
bool ConvertToCurrentPages(const QString &path, const QString &password);

} // namespace CatalogPages
