#include "storage/CatalogPages.h"

#include "storage/CatalogFile.h"
#include "storage/Database.h"
#include "storage/DatabaseEx.h"
#include "support/FileReplace.h"

#include <QFile>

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
    const QString converting = path + QStringLiteral(".converting");
    QFile::remove(converting);
    QString message;
    bool ok = CatalogFile::ExportKeyed(path, password, converting, password, &message);
    // The new file must open as a catalog before it takes the old one's place (in one step).
    if (ok && !CDatabase::Open(converting, password, false, &message))
        ok = false;
    if (!ok) {
        QFile::remove(converting);
        CALYX_REPORT_DAO_ERROR(message);
        return false;
    }
    if (!FileReplace::MoveOver(converting, path, &message)) {
        CALYX_REPORT_DAO_ERROR(QStringLiteral("Cannot write %1: %2").arg(path, message));
        return false;
    }
    return true;
}

} // namespace CatalogPages
