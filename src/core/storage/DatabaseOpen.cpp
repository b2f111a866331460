// Opening a connection to a catalog file, with its key and the program's functions, and changing
// that key.
#include "storage/Database.h"

#include "storage/Collation.h"
#include "storage/EngineMessage.h"
#include "storage/IdSet.h"
#include "support/MessageSink.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <utility>
#include <sqlite3.h>

namespace {

// How long every connection waits for another program's lock before it gives up.
constexpr int kBusyTimeoutMs = 5000;

// The engine's own schedule for its busy time-out, kept here so the wait can be shown.
int WaitWhileBusy(void *, int count)
{
    static const int delays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    constexpr int steps = int(sizeof delays / sizeof delays[0]);
    int waited = 0;
    for (int i = 0; i < std::min(count, steps); ++i)
        waited += delays[i];
    if (count > steps)
        waited += (count - steps) * delays[steps - 1];
    const int delay = std::min(count < steps ? delays[count] : delays[steps - 1], kBusyTimeoutMs - waited);
    if (delay <= 0)
        return 0;
    if (count == 0)
        MessageSink().ShowBusyWait();
    sqlite3_sleep(delay);
    return 1;
}

QString DamagedAtOpen(const QString &path, const QString &engine)
{
    return QStringLiteral("The catalog %1 is damaged (%2) and cannot be opened; restore it from a backup.")
        .arg(path, engine);
}

// The engine reads a last page that the file cuts short as zeros and finds the damage only
// later, in the middle of some query; a file that does not end on a whole page is refused at
// once. (A file short of whole pages the engine refuses itself.)
bool EndsOnWholePage(sqlite3 *handle, const QString &path)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, "PRAGMA page_size", -1, &stmt, nullptr) != SQLITE_OK)
        return true;
    const qint64 pageSize = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : 0;
    sqlite3_finalize(stmt);
    return pageSize <= 0 || QFileInfo(path).size() % pageSize == 0;
}

} // namespace

std::unique_ptr<CDatabase> CDatabase::Open(const QString &path, const QString &password, bool create, QString *error,
                                           bool *notADatabase)
{
    const auto fail = [error](const QString &message) {
        if (error)
            *error = message;
        return std::unique_ptr<CDatabase>();
    };
    sqlite3 *handle = nullptr;
    // A connection is only ever used by the thread that opened it, so the engine need not lock
    // its mutex around every call (a measurable share of reading a million rows).
    // A file the program may not change (its mode, its folder, a read-only medium) opens for
    // reading: the engine could not write its journal beside it anyway.
    const QFileInfo info(path);
    const bool readOnly = !create && info.exists() && (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable());
    const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX
        | (create ? SQLITE_OPEN_CREATE : 0);
    const auto connect = [&](int cipherPageSize) {
        int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr);
        if (rc == SQLITE_OK)
            sqlite3_busy_handler(handle, &WaitWhileBusy, nullptr);
        if (rc == SQLITE_OK && !password.isEmpty()) {
            const QByteArray key = password.toUtf8();
            rc = sqlite3_key(handle, key.constData(), key.size());
            const QByteArray pages = "PRAGMA cipher_page_size = " + QByteArray::number(cipherPageSize);
            if (rc == SQLITE_OK)
                rc = sqlite3_exec(handle, pages.constData(), nullptr, nullptr, nullptr);
        }
        // Reading the schema is the first access to a page: a wrong key or a file that is not a
        // database fails here, before anything is written.
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(handle, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        return rc;
    };
    int rc = connect(kCipherPageSize);
    if (!password.isEmpty() && (rc & 0xff) == SQLITE_NOTADB) {
        // Perhaps a catalog made before encrypted pages grew to 4 KB: one more key derivation.
        // When that fails too (a wrong key, not a catalog), the first answer stands.
        sqlite3 *first = std::exchange(handle, nullptr);
        if (connect(kOldCipherPageSize) == SQLITE_OK) {
            sqlite3_close(first);
            rc = SQLITE_OK;
        } else {
            sqlite3_close(handle);
            handle = first;
        }
    }
    if (rc == SQLITE_OK && (!Collation::Register(handle) || !IdSet::Register(handle)))
        rc = SQLITE_ERROR;
    if (rc == SQLITE_OK && !create && !EndsOnWholePage(handle, path)) {
        sqlite3_close(handle);
        return fail(DamagedAtOpen(path, QString::fromUtf8(sqlite3_errstr(SQLITE_CORRUPT))));
    }
    if (notADatabase)
        *notADatabase = (rc & 0xff) == SQLITE_NOTADB;
    if (rc != SQLITE_OK) {
        const QString message = !handle                  ? QStringLiteral("out of memory")
            : (rc & 0xff) == SQLITE_CORRUPT ? DamagedAtOpen(path, QString::fromUtf8(sqlite3_errmsg(handle)))
            // Not a database at open is a wrong key as often as a damaged file: the caller tells them apart.
            : (rc & 0xff) == SQLITE_NOTADB ? QString::fromUtf8(sqlite3_errmsg(handle))
                                           : EngineMessage::For(handle);
        sqlite3_close(handle);
        return fail(message);
    }
    sqlite3_extended_result_codes(handle, 1);
    // The journal stays the engine's default rollback journal, never a write-ahead log: the XML
    // export's extra connections read one state of the catalog only because a reader's shared
    // lock keeps writers out (ExportXml checks UsesRollbackJournal()).
    // Sorting a large item list keeps its rows in memory rather than in (encrypted) temp files.
    sqlite3_exec(handle, "PRAGMA temp_store = MEMORY", nullptr, nullptr, nullptr);
    std::unique_ptr<CDatabase> db(new CDatabase(handle, QFileInfo(path).absoluteFilePath()));
    db->m_strPassword = password;
    return db;
}

std::unique_ptr<CDatabase> CDatabase::OpenAnother(QString *error) const
{
    return Open(m_strFileName, m_strPassword, false, error);
}

std::function<std::unique_ptr<CDatabase>(QString *error)> CDatabase::Opener() const
{
    return [path = m_strFileName, password = m_strPassword](QString *error) { return Open(path, password, false, error); };
}

bool CDatabase::Rekey(const QString &newKey)
{
    const QByteArray key = newKey.toUtf8();
    if (sqlite3_rekey(m_pHandle, key.constData(), key.size()) != SQLITE_OK) {
        NoteFailure(nullptr);
        return false;
    }
    m_strPassword = newKey;
    return true;
}
