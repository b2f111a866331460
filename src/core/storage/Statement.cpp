// Prepared statements: binding values, stepping through rows, reading columns.
#include "storage/Statement.h"

#include "storage/Database.h"

#include <sqlite3.h>
#include <utility>

// Only a weak reference to the connection is stored, so an open statement does not keep the
// connection alive. The cached flag decides in Release() whether the handle goes back to the cache
// or is finalized.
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
    // The handle has one owner at a time. Without this, the destructor of the moved-from statement
    // would release the same handle a second time.
    other.m_pStmt = nullptr;
}

CStatement &CStatement::operator=(CStatement &&other) noexcept
{
    // A self-move must do nothing, since Release() would give up the very handle that is about to
    // be kept. For any other source, the handle held so far is released before it is overwritten.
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

// Null once the connection's shared pointer has expired, so callers test the result or have
// checked m_pDB beforehand.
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
    // Going back to the cache takes a live connection. A cached statement whose connection is gone
    // is finalized like an owned one.
    if (m_bCached && db) {
        sqlite3_reset(m_pStmt);
        sqlite3_clear_bindings(m_pStmt);
        db->ReturnToCache(m_pStmt);
    } else {
        // Also the last act of a connection closed before its statements (see ~CDatabase).
        sqlite3_finalize(m_pStmt);
    }
    // Makes a second Release() a no-op.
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
    // The size is in UTF-8 bytes, not characters: "é" counts as 2. SQLITE_TRANSIENT makes the
    // engine take its own copy, which it needs because bytes is destroyed on return.
    return sqlite3_bind_text(m_pStmt, index, bytes.constData(), bytes.size(), SQLITE_TRANSIENT) == SQLITE_OK;
}

bool CStatement::BindNull(int index)
{
    return m_pStmt && sqlite3_bind_null(m_pStmt, index) == SQLITE_OK;
}

bool CStatement::BindValue(int index, const QVariant &value)
{
    // Only a variant without a value becomes NULL here. One that holds a null QString is not null
    // in Qt 6, so it goes on to BindText() and is stored as empty text, which a NOT NULL column
    // accepts.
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
    // Marked as a failure, so that a caller looping on Next() does not take a closed catalog for
    // the normal end of the rows.
    if (m_pDB.expired()) {
        m_bFailed = true;
        return false;
    }
    const int rc = sqlite3_step(m_pStmt);
    if (rc == SQLITE_ROW)
        return true;
    // SQLITE_DONE is the normal end; any other code that is not a row counts as a failure. The
    // connection was checked above, so Database() is not null here.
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
    // Rows that the statement does return are stepped over and dropped. Next() records a failure
    // before the reset below, so the result still tells of it.
    while (Next()) {
    }
    // Ready for the next round of bindings; the engine refuses new values on a stepped statement.
    if (m_pStmt)
        sqlite3_reset(m_pStmt);
    // The reset keeps the bindings, unlike Reset(): a parameter that is not bound again keeps its
    // value in the next run.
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
    // The match is byte for byte, so case counts, and the first of several equal names wins. An
    // invalid statement has no columns and gives -1.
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
    // The type is asked before the value is read, because SQLite leaves it undefined once a read
    // has converted the value.
    switch (sqlite3_column_type(m_pStmt, column)) {
    case SQLITE_NULL: return QVariant();
    case SQLITE_INTEGER: return QVariant(qint64(sqlite3_column_int64(m_pStmt, column)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(m_pStmt, column));
    case SQLITE_BLOB:
        // QByteArray copies the bytes, so the result stays valid after the next step.
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(m_pStmt, column)),
                                   sqlite3_column_bytes(m_pStmt, column)));
    default: return QVariant(ColumnText(column));
    }
}

QString CStatement::ColumnText(int column) const
{
    int length = 0;
    const char *text = ColumnUtf8(column, &length);
    // NULL gives a null QString, while empty text gives an empty one that is not null.
    return text ? QString::fromUtf8(text, length) : QString();
}

const char *CStatement::ColumnUtf8(int column, int *length) const
{
    // The text is fetched before its size: this call may convert the value, and the size is then
    // that of the converted text. An integer 1985 gives "1985" and 4.
    const char *text = reinterpret_cast<const char *>(sqlite3_column_text(m_pStmt, column));
    *length = text ? sqlite3_column_bytes(m_pStmt, column) : 0;
    return text;
}
