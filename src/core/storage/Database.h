#pragma once

#include "storage/Statement.h"

#include <QByteArray>
#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// One open connection to a catalog file. Statements are prepared once per SQL text and reused.
// Every connection has the case-insensitive collation CALYX_NOCASE and the function
// calyx_contains(text, part) registered (see storage/Collation.h).
class CDatabase
{
public:
    // Encrypted catalogs are made with 4 KB pages: the engine's default of 1 KB makes reading a
    // large list much slower. Catalogs made with 1 KB pages still open, at the cost of one more
    // key derivation, until Compact converts them.
    static constexpr int kCipherPageSize = 4096;
    static constexpr int kOldCipherPageSize = 1024;

    ~CDatabase();
    CDatabase(const CDatabase &) = delete;
    CDatabase &operator=(const CDatabase &) = delete;

    // Opens an existing file read-write (never creates it) with create == false, or creates it.
    // An empty password means a plain, unencrypted file. On failure returns null and sets error
    // to the engine's message; notADatabase, when given, tells whether the engine found no database
    // it could read with the key (another key, an unencrypted file, a file of another kind).
    // Nothing is written to the file by opening it.
    static std::unique_ptr<CDatabase> Open(const QString &path, const QString &password, bool create,
                                           QString *error, bool *notADatabase = nullptr);

    QString FileName() const { return m_strFileName; }
    // The key this connection was opened with (empty: an unencrypted file).
    const QString &Password() const { return m_strPassword; }
    // Rewrites every page of an encrypted catalog under newKey, in one transaction of the
    // engine's own. The engine does not report every failure, and the connection's keys are
    // uncertain afterwards: the caller reopens the file to learn which key it has.
    bool Rekey(const QString &newKey);
    // A connection of its own to the same catalog, for another thread.
    std::unique_ptr<CDatabase> OpenAnother(QString *error) const;
    // Opens such a connection when called, on any thread, also after this one has closed.
    std::function<std::unique_ptr<CDatabase>(QString *error)> Opener() const;

    // Holds up to this many megabytes of decrypted pages for reuse. A connection that reads its
    // pages again and again (the window's lists) wants it; one that reads each page once (a
    // command, an export) only pays for the memory, so the engine's small default is the rule.
    void KeepPagesDecrypted(int megabytes);
    // A statement for the SQL text; invalid (and ErrorText() set) when it cannot be prepared.
    CStatement Prepare(const QString &sql);
    // Runs SQL without parameters or rows (may hold several statements).
    bool Execute(const QString &sql);
    QString ErrorText() const;
    // The file cannot be written (its mode, folder or medium), or the connection found it damaged
    // and stopped writing to it.
    bool IsReadOnly() const;
    bool IsDamaged() const { return m_bDamaged; }
    // Damage found elsewhere (a check on another connection): from now on the connection only
    // reads, as after a read that met the damage; message (see DamagedText) is its error text.
    void MarkDamaged(const QString &message);
    // The message for damage found: the catalog now only reads and should be restored.
    static QString DamagedText(const QString &path, const QString &detail);
    // Empty while the catalog can be written; otherwise the message that says why not.
    QString WhyReadOnly() const;
    qint64 LastInsertId() const;
    int Changes() const;
    // Changes whenever this connection or another one changes the catalog's rows; equal versions
    // mean nothing was written in between.
    QPair<qint64, qint64> ContentVersion();
    bool InTransaction() const;
    // The engine's rollback journal (not a write-ahead log) is in use: a reader's shared lock then
    // keeps every writer out, which the export's extra connections rely on to read one state.
    bool UsesRollbackJournal();

private:
    friend class CStatement;
    friend class CTransaction;
    friend class CReadTransaction;
    CDatabase(sqlite3 *handle, const QString &fileName);
    void ReturnToCache(sqlite3_stmt *stmt);
    void NoteFailure(const char *engineText);
    void StopWriting(const QString &message);

    sqlite3 *m_pHandle = nullptr;
    std::shared_ptr<CDatabase *> m_pSelf; // its statements hold it weakly, to know when it is gone
    QString m_strFileName;
    QString m_strPassword; // for OpenAnother
    QHash<QByteArray, sqlite3_stmt *> m_cache; // idle cached statements by SQL text
    QHash<sqlite3_stmt *, QByteArray> m_busy;  // cached statements handed out, with their text
    int m_nTransactionDepth = 0;
    bool m_bDamaged = false;
    QString m_strLastError;
};

// BEGIN IMMEDIATE on construction (a savepoint when a transaction is already open); rolls back
// on destruction unless Commit() succeeded.
class CTransaction
{
public:
    explicit CTransaction(CDatabase &db);
    ~CTransaction();
    CTransaction(const CTransaction &) = delete;
    CTransaction &operator=(const CTransaction &) = delete;

    bool IsActive() const { return m_bActive; }
    bool Commit();

private:
    void Rollback();

    CDatabase &m_db;
    int m_nLevel = 0;
    bool m_bActive = false;
};
