// One connection: its statement cache, running SQL, and what it knows of the catalog's state.
#include "storage/Database.h"

#include "storage/EngineMessage.h"

#include <algorithm>
#include <utility>
#include <sqlite3.h>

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
    if (!m_bDamaged && EngineMessage::IsDamage(sqlite3_extended_errcode(m_pHandle))) {
        StopWriting(EngineMessage::For(m_pHandle, engineText));
        return;
    }
    m_strLastError = EngineMessage::For(m_pHandle, engineText, m_bDamaged);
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
