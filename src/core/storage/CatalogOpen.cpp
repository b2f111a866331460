// The open path of a catalog, in the order its checks run: the file itself, the connection with
// its key, the tables and columns the program reads, the format version (upgraded when older).
// Every way of opening a catalog comes through here.
#include "storage/CatalogContent.h"
#include "storage/CatalogFileKind.h"
#include "storage/CatalogUpgrade.h"
#include "storage/DatabaseEx.h"

#include <algorithm>

namespace {

std::unique_ptr<CDatabase> OpenCatalogFile(const QString &path, const QString &password, QString *message,
                                           bool *wrongKey)
{
    *message = CatalogFileKind::WhyNotAFile(path);
    if (!message->isEmpty())
        return {};
    bool notADatabase = false;
    std::unique_ptr<CDatabase> db = CDatabase::Open(path, password, false, message, &notADatabase);
    if (!db) {
        if (notADatabase)
            *message = CatalogFileKind::WhyNotReadable(path, !password.isEmpty());
        *wrongKey = notADatabase && CatalogFileKind::LooksEncrypted(path);
        return {};
    }
    const SchemaVersion::StepList &steps = SchemaVersion::Steps();
    const int version = SchemaVersion::Read(*db, message);
    if (version < 0)
        return {};
    // A newer catalog holds at least the current tables; it is refused by the upgrade below.
    const CResult<QString> missing =
        CatalogContent::Missing(*db, std::min(version, SchemaVersion::Current(steps)), steps);
    if (!missing.IsOk() || !missing.Value().isEmpty()) {
        *message = missing.IsOk() ? CatalogFileKind::NotACatalog(path, missing.Value()) : missing.Error();
        return {};
    }
    if (!CatalogUpgrade::BringUpToDate(*db, steps, message))
        return {};
    return db;
}

} // namespace

bool CDatabaseEx::OpenDatabase(std::unique_ptr<CDatabase> &db, const QString &path, const QString &password)
{
    QString message;
    bool wrongKey = false;
    if (TryOpenDatabase(db, path, password, &message, &wrongKey))
        return true;
    CALYX_REPORT_DAO_ERROR(message);
    return false;
}

bool CDatabaseEx::TryOpenDatabase(std::unique_ptr<CDatabase> &db, const QString &path, const QString &password,
                                  QString *message, bool *wrongKey)
{
    db.reset();
    *wrongKey = false;
    db = OpenCatalogFile(path, password, message, wrongKey);
    return db != nullptr;
}
