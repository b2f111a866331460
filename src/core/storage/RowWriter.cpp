#include "storage/RowWriter.h"

#include "storage/DatabaseEx.h"

#include <QHash>
#include <QMutex>
#include <QStringList>

namespace {

// The statement text for a table, its columns and the kind of write, made once: a bulk import
// writes the same row shape a hundred thousand times. Shared by every thread, so it is locked,
// and the text is handed out as a copy (shared, not copied, by QString).
QString RowSql(const char *table, const char *idColumn, bool insert, const QVector<ColumnValue> &values)
{
    static QMutex lock;
    static QHash<QByteArray, QString> made;
    const QMutexLocker locked(&lock);
    QByteArray key;
    key.reserve(512);
    key.append(insert ? "i " : "u ").append(table).append(' ').append(idColumn);
    for (const ColumnValue &value : values)
        key.append(' ').append(value.column);
    const auto found = made.constFind(key);
    if (found != made.constEnd())
        return *found;
    QStringList columns;
    for (const ColumnValue &value : values)
        columns << QLatin1String(value.column);
    QString sql;
    if (insert) {
        const QStringList marks(columns.size(), QStringLiteral("?"));
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(QLatin1String(table), columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    } else {
        sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                  .arg(QLatin1String(table), columns.join(QStringLiteral(" = ?, ")), QLatin1String(idColumn));
    }
    return *made.insert(key, sql);
}

} // namespace

qint32 WriteRow(CDatabase *db, const char *table, const char *idColumn, qint32 id,
                const QVector<ColumnValue> &values)
{
    if (!db)
        return -1;
    const QString sql = RowSql(table, idColumn, id == -1, values);
    CStatement stmt = db->Prepare(sql);
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return -1;
    }
    int index = 1;
    for (const ColumnValue &value : values)
        stmt.BindValue(index++, value.value);
    if (id != -1)
        stmt.BindInt(index, id);
    if (!stmt.Execute()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return -1;
    }
    if (id == -1)
        return qint32(db->LastInsertId());
    return db->Changes() == 1 ? id : -1;
}

bool BeginWrite(const CTransaction &transaction, CDatabase &db)
{
    if (transaction.IsActive())
        return true;
    CALYX_REPORT_DAO_ERROR(db.ErrorText());
    return false;
}

bool CommitWrite(CTransaction &transaction, CDatabase &db)
{
    if (transaction.Commit())
        return true;
    CALYX_REPORT_DAO_ERROR(db.ErrorText());
    return false;
}
