/*
 * Recognises encrypted catalogs that still have the old page size and rewrites them through the
 * keyed export of CatalogFile.
 */
#include "storage/CatalogPages.h"

#include "storage/CatalogFile.h"
#include "storage/Database.h"
#include "storage/DatabaseEx.h"

namespace CatalogPages {

bool HasOldPages(CDatabase &db, const QString &password)
{
    if (password.isEmpty())
        return false;
    CStatement stmt = db.Prepare(QStringLiteral("PRAGMA page_size"));
    return stmt.Next() && stmt.ColumnInt(0) == CDatabase::kOldCipherPageSize;
}

bool ConvertToCurrentPages(const QString &path, const QString &password)
{
    QString message;
    // The password serves as both the old and the new key, so the export changes the pages only.
    if (CatalogFile::ReplaceWithExport(path, password, password, &message))
        return true;
    CALYX_REPORT_DAO_ERROR(message);
    return false;
}

} // namespace CatalogPages
