#pragma once

#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <memory>

struct sqlite3_stmt;

class CDatabase;

// One prepared statement, borrowed from the connection's cache (or owned, when the cached one
// is busy). Bind by 1-based index, step, read columns by 0-based index. On destruction the
// statement is reset and its bindings cleared, so the cache can hand it out again. A statement
// that outlives its connection reads no more rows (Next() fails) and frees itself.
class CStatement
{
public:
    CStatement() = default;
    CStatement(CStatement &&other) noexcept;
    CStatement &operator=(CStatement &&other) noexcept;
    CStatement(const CStatement &) = delete;
    CStatement &operator=(const CStatement &) = delete;
    ~CStatement();

    bool IsValid() const { return m_pStmt != nullptr; }

    bool BindInt(int index, qint64 value);
    bool BindDouble(int index, double value);
    bool BindText(int index, const QString &value);
    bool BindNull(int index);
    // Null, bool, integer, double, bytes (a blob) or text (anything else is bound as its text).
    bool BindValue(int index, const QVariant &value);

    // Moves to the next row: true while there is one. False at the end or on an engine error;
    // Failed() tells which.
    bool Next();
    // Runs a statement that returns no rows; true on success.
    bool Execute();
    bool Failed() const { return m_bFailed; }
    // Back to before the first step with no values bound, to run again.
    void Reset();
    // The engine's message for the last failure of this statement.
    QString ErrorText() const;

    int ColumnCount() const;
    QString ColumnName(int column) const;
    // The declared type of the column it reads ("INTEGER", "REAL", "DATETIME", "BOOLEAN",
    // "TEXT", ...), empty for an expression.
    QString ColumnDeclType(int column) const;
    int ColumnIndex(const QString &name) const; // -1 when absent
    bool ColumnIsNull(int column) const;
    bool ColumnIsInteger(int column) const; // the stored value is an integer (not null, not text)
    qint64 ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    QString ColumnText(int column) const;
    // The value as stored: null, an integer (qint64), a real (double) or text.
    QVariant ColumnValue(int column) const;
    // The engine's UTF-8 bytes without a copy; valid until the next step. Null for NULL.
    const char *ColumnUtf8(int column, int *length) const;

private:
    friend class CDatabase;
    CStatement(const std::shared_ptr<CDatabase *> &db, sqlite3_stmt *stmt, bool cached);
    void Release();
    CDatabase *Database() const;

    std::weak_ptr<CDatabase *> m_pDB; // expires with the connection
    sqlite3_stmt *m_pStmt = nullptr;
    bool m_bCached = false;
    bool m_bFailed = false;
};
