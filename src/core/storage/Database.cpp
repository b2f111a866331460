#include "storage/Database.h"

#include "storage/Collation.h"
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

QString CatalogName(sqlite3 *handle)
{
    return QString::fromUtf8(sqlite3_db_filename(handle, "main"));
}

// The engine's text, or for the failures a user can act on (a lock that outlasted the time-out,
// a read-only or damaged file) what happened to the catalog.
QString EngineMessage(sqlite3 *handle, const char *text = nullptr, bool damaged = false)
{
    const QString engine = QString::fromUtf8(text ? text : sqlite3_errmsg(handle)).left(255);
    switch (sqlite3_extended_errcode(handle) & 0xff) {
    case SQLITE_BUSY:
        return QStringLiteral("The catalog %1 is in use by another program (%2). Nothing was changed; try again "
                              "when that program has finished.")
            .arg(CatalogName(handle), engine);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return CDatabase::DamagedText(CatalogName(handle), engine);
    case SQLITE_FULL:
        return QStringLiteral("The catalog %1 could not be written: the disk is full (%2). Nothing was changed.")
            .arg(CatalogName(handle), engine);
    case SQLITE_IOERR:
        return QStringLiteral("The catalog %1 could not be read or written (%2). Nothing was changed.")
            .arg(CatalogName(handle), engine);
    case SQLITE_READONLY:
        return damaged ? QStringLiteral("The catalog %1 is damaged and open for reading only; restore it from a "
                                        "backup.")
                             .arg(CatalogName(handle))
                       : QStringLiteral("The catalog %1 is read-only.").arg(CatalogName(handle));
    default:
        return engine;
    }
}

QString DamagedAtOpen(const QString &path, const QString &engine)
{
    return QStringLiteral("The catalog %1 is damaged (%2) and cannot be opened; restore it from a backup.")
        .arg(path, engine);
}

bool IsDamage(int code)
{
    return (code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB;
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

// ---- CStatement

CStatement::CStatement(const std::shared_ptr<CDatabase *> &db, sqlite3_stmt *stmt, bool cached)
    : m_pDB(db)
    , m_pStmt(stmt)
    , m_bCached(cached)
{
}

CStatement::CStatement(CStatement &&other) noexcept
    : m_pDB(std::move(other.m_pDB))
    , m_pStmt(other.m_pStmt)
    , m_bCached(other.m_bCached)
    , m_bFailed(other.m_bFailed)
{
    other.m_pStmt = nullptr;
}

CStatement &CStatement::operator=(CStatement &&other) noexcept
{
    if (this != &other) {
        Release();
        m_pDB = std::move(other.m_pDB);
        m_pStmt = other.m_pStmt;
        m_bCached = other.m_bCached;
        m_bFailed = other.m_bFailed;
        other.m_pStmt = nullptr;
    }
    return *this;
}

CStatement::~CStatement()
{
    Release();
}

CDatabase *CStatement::Database() const
{
    const std::shared_ptr<CDatabase *> db = m_pDB.lock();
    return db ? *db : nullptr;
}

void CStatement::Release()
{
    if (!m_pStmt)
        return;
    CDatabase *db = Database();
    if (m_bCached && db) {
        sqlite3_reset(m_pStmt);
        sqlite3_clear_bindings(m_pStmt);
        db->ReturnToCache(m_pStmt);
    } else {
        // Also the last act of a connection closed before its statements (see ~CDatabase).
        sqlite3_finalize(m_pStmt);
    }
    m_pStmt = nullptr;
}

bool CStatement::BindInt(int index, qint64 value)
{
    return m_pStmt && sqlite3_bind_int64(m_pStmt, index, value) == SQLITE_OK;
}

bool CStatement::BindDouble(int index, double value)
{
    return m_pStmt && sqlite3_bind_double(m_pStmt, index, value) == SQLITE_OK;
}

bool CStatement::BindText(int index, const QString &value)
{
    if (!m_pStmt)
        return false;
    const QByteArray bytes = value.toUtf8();
    return sqlite3_bind_text(m_pStmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool CStatement::BindNull(int index)
{
    return m_pStmt && sqlite3_bind_null(m_pStmt, index) == SQLITE_OK;
}

bool CStatement::BindValue(int index, const QVariant &value)
{
    if (value.isNull())
        return BindNull(index);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return BindInt(index, value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return BindInt(index, value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return BindDouble(index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return m_pStmt
            && sqlite3_bind_blob(m_pStmt, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default:
        return BindText(index, value.toString());
    }
}

bool CStatement::Next()
{
    if (!m_pStmt)
        return false;
    if (m_pDB.expired()) {
        m_bFailed = true;
        return false;
    }
    const int rc = sqlite3_step(m_pStmt);
    if (rc == SQLITE_ROW)
        return true;
    m_bFailed = rc != SQLITE_DONE;
    if (m_bFailed)
        Database()->NoteFailure(nullptr);
    return false;
}

void CStatement::Reset()
{
    if (!m_pStmt)
        return;
    sqlite3_reset(m_pStmt);
    sqlite3_clear_bindings(m_pStmt);
    m_bFailed = false;
}

bool CStatement::Execute()
{
    while (Next()) {
    }
    // Ready for the next round of bindings; the engine refuses new values on a stepped statement.
    if (m_pStmt)
        sqlite3_reset(m_pStmt);
    return m_pStmt && !m_bFailed;
}

QString CStatement::ErrorText() const
{
    const CDatabase *db = Database();
    return db ? db->ErrorText() : QStringLiteral("The catalog was closed before this statement.");
}

int CStatement::ColumnCount() const
{
    return m_pStmt ? sqlite3_column_count(m_pStmt) : 0;
}

QString CStatement::ColumnName(int column) const
{
    return QString::fromUtf8(sqlite3_column_name(m_pStmt, column));
}

QString CStatement::ColumnDeclType(int column) const
{
    return QString::fromUtf8(sqlite3_column_decltype(m_pStmt, column));
}

int CStatement::ColumnIndex(const QString &name) const
{
    const QByteArray wanted = name.toUtf8();
    const int count = ColumnCount();
    for (int i = 0; i < count; ++i) {
        if (qstrcmp(sqlite3_column_name(m_pStmt, i), wanted.constData()) == 0)
            return i;
    }
    return -1;
}

bool CStatement::ColumnIsNull(int column) const
{
    return sqlite3_column_type(m_pStmt, column) == SQLITE_NULL;
}

bool CStatement::ColumnIsInteger(int column) const
{
    return sqlite3_column_type(m_pStmt, column) == SQLITE_INTEGER;
}

qint64 CStatement::ColumnInt(int column) const
{
    return sqlite3_column_int64(m_pStmt, column);
}

double CStatement::ColumnDouble(int column) const
{
    return sqlite3_column_double(m_pStmt, column);
}

QVariant CStatement::ColumnValue(int column) const
{
    if (!m_pStmt)
        return QVariant();
    switch (sqlite3_column_type(m_pStmt, column)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(m_pStmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_pStmt, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_pStmt, column)),
                                   sqlite3_column_bytes(m_pStmt, column)));
    default: return QVariant(ColumnText(column));
    }
}

QString CStatement::ColumnText(int column) const
{
    int length = 0;
    const char *text = ColumnUtf8(column, &length);
    return text ? QString::fromUtf8(text, length) : QString();
}

const char *CStatement::ColumnUtf8(int column, int *length) const
{
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_pStmt, column));
    *length = text ? sqlite3_column_bytes(m_pStmt, column) : 0;
    return text;
}

// ---- CDatabase

CDatabase::CDatabase(sqlite3 *handle, const QString &fileName)
    : m_pHandle(handle)
    , m_pSelf(std::make_shared<CDatabase *>(this))
    , m_strFileName(fileName)
{
}

CDatabase::~CDatabase()
{
    m_pSelf.reset();
    for (sqlite3_stmt *stmt : std::as_const(m_cache))
        sqlite3_finalize(stmt);
    // Statements still handed out belong to CStatement objects that outlive this connection; each
    // finalizes itself when it goes, and the engine closes the file after the last of them.
    sqlite3_close_v2(m_pHandle);
}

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
                                           : EngineMessage(handle);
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

void CDatabase::KeepPagesDecrypted(int megabytes)
{
    const QByteArray pragma = "PRAGMA cache_size = " + QByteArray::number(-qint64(megabytes) * 1024);
    sqlite3_exec(m_pHandle, pragma.constData(), nullptr, nullptr, nullptr);
}

CStatement CDatabase::Prepare(const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    auto cached = m_cache.find(text);
    if (cached != m_cache.end()) {
        sqlite3_stmt *stmt = cached.value();
        m_cache.erase(cached);
        m_busy.insert(stmt, text);
        return CStatement(m_pSelf, stmt, true);
    }
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(m_pHandle, text.constData(), text.size(), &stmt, nullptr) != SQLITE_OK || !stmt) {
        NoteFailure(nullptr);
        sqlite3_finalize(stmt);
        return CStatement(m_pSelf, nullptr, false);
    }
    // The same text already in use (a nested query): this copy is the caller's alone.
    if (std::find(m_busy.cbegin(), m_busy.cend(), text) != m_busy.cend())
        return CStatement(m_pSelf, stmt, false);
    m_busy.insert(stmt, text);
    return CStatement(m_pSelf, stmt, true);
}

void CDatabase::ReturnToCache(sqlite3_stmt *stmt)
{
    const QByteArray text = m_busy.take(stmt);
    m_cache.insert(text, stmt);
}

bool CDatabase::Execute(const QString &sql)
{
    char *message = nullptr;
    const int rc = sqlite3_exec(m_pHandle, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK)
        NoteFailure(message);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

void CDatabase::NoteFailure(const char *engineText)
{
    // The first sign of damage turns the connection read-only: writing into a damaged file can
    // only spread the damage.
    if (!m_bDamaged && IsDamage(sqlite3_extended_errcode(m_pHandle))) {
        StopWriting(EngineMessage(m_pHandle, engineText));
        return;
    }
    m_strLastError = EngineMessage(m_pHandle, engineText, m_bDamaged);
}

QString CDatabase::ErrorText() const
{
    return m_strLastError;
}

qint64 CDatabase::LastInsertId() const
{
    return sqlite3_last_insert_rowid(m_pHandle);
}

int CDatabase::Changes() const
{
    return sqlite3_changes(m_pHandle);
}

QPair<qint64, qint64> CDatabase::ContentVersion()
{
    CStatement stmt = Prepare(QStringLiteral("PRAGMA data_version"));
    const qint64 others = stmt.IsValid() && stmt.Next() ? stmt.ColumnInt(0) : -1;
    return {qint64(sqlite3_total_changes(m_pHandle)), others};
}

bool CDatabase::InTransaction() const
{
    return sqlite3_get_autocommit(m_pHandle) == 0;
}

bool CDatabase::UsesRollbackJournal()
{
    CStatement stmt = Prepare(QStringLiteral("PRAGMA journal_mode"));
    return stmt.Next() && stmt.ColumnText(0).compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0;
}
