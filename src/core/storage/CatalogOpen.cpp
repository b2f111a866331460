// The open path of a catalog, in the order its checks run: the connection with its key, the
// catalog's tables, its format version (upgraded when older). Every way of opening a catalog
// comes through here.
#include "storage/CatalogUpgrade.h"
#include "storage/DatabaseEx.h"

namespace {

// A database without the catalog's tables is not a catalog.
bool HasCatalogTables(CDatabase &db, const QString &path, QString *message)
{
    CStatement stmt = db.Prepare(
        QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name IN ('music', 'tracks')"));
    if (stmt.Next() && stmt.ColumnInt(0) == 2)
        return true;
    *message = stmt.Failed() ? db.ErrorText() : QStringLiteral("%1 is not a music catalog.").arg(path);
    return false;
}

} // namespace

bool CDatabaseEx::OpenDatabase(std::unique_ptr<CDatabase> &db, const QString &path, const QString &password)
{
    db.reset();
    QString message;
    db = CDatabase::Open(path, password, false, &message);
    if (db && (!HasCatalogTables(*db, path, &message)
               || !CatalogUpgrade::BringUpToDate(*db, SchemaVersion::Steps(), &message)))
        db.reset();
    if (!db) {
        CALYX_REPORT_DAO_ERROR(message);
        return false;
    }
    return true;
}
