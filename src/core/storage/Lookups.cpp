/*
 * Turns names into ids and ids into names for the tables a LookupTable describes, and lists their
 * values. Table and column names are put into the SQL text, while names, ids and the deleted flag
 * are bound as parameters. A save runs from FindOrKeepLookup, which tests the value a row already
 * has, to FindOrCreateLookup, which searches the active values, and last to SaveLookupName, which
 * inserts. No transaction is opened here, so a caller that wants a new value and the row using it
 * stored together must hold one.
 */
#include "storage/Lookups.h"

#include "storage/DatabaseEx.h"
#include "storage/SqlText.h"

namespace {

// A statement on the program's own SQL; an engine refusal is reported like a failed open.
CStatement PrepareReported(CDatabase *db, const QString &sql)
{
    CStatement stmt = db->Prepare(sql);
    // The invalid statement is still returned, so the caller has to test IsValid() before it binds
    // anything.
    if (!stmt.IsValid())
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
    return stmt;
}

} // namespace

namespace {

CResult<qint32> Failed(CDatabase *db)
{
    // The text is read from db at the time of the call, so call this right after the step that
    // failed.
    return CResult<qint32>::Failure(db ? db->ErrorText() : QStringLiteral("No catalog is open."));
}

} // namespace

CResult<qint32> FindOrCreateLookup(CDatabase *db, const LookupTable &table, const QString &name)
{
    // Tested before db, so an empty name is a success with -1 even without a catalog. Blanks are
    // not trimmed: " " is searched for and created like another name.
    if (name.isEmpty())
        return -1;
    if (!db)
        return Failed(db);
    // The name column's collation makes the comparison case-insensitive for every letter.
    CStatement find = PrepareReported(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = 0 ORDER BY %1 LIMIT 1")
                                              .arg(table.IdColumn(), table.Table(), table.NameColumn(),
                                                   table.DeletedColumn()));
    if (!find.IsValid())
        return Failed(db);
    find.BindText(1, name);
    // If two active rows share the name, say ids 4 and 9, the ascending order with LIMIT 1 gives 4
    // every time.
    if (find.Next())
        return qint32(find.ColumnInt(0));
    // Next() is false both for no row and for a read error. Without this test an error would pass
    // for "not found" and insert a second row with the same name.
    if (find.Failed())
        return Failed(db);
    // Lets go of the SELECT before SaveLookupName writes to the same table.
    find = CStatement();
    const qint32 id = SaveLookupName(db, table, -1, name);
    return id != -1 ? CResult<qint32>(id) : Failed(db);
}

CResult<qint32> FindOrKeepLookup(CDatabase *db, const LookupTable &table, const QString &name, qint32 currentId)
{
    if (name.isEmpty())
        return -1;
    if (!db)
        return Failed(db);
    // The query has no test on the deleted column. A row that refers to a deleted value 7, "Jazz",
    // and still says "Jazz" gets 7 back; the search below would skip 7 and insert a new "Jazz".
    if (currentId != -1) {
        CStatement same = PrepareReported(db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? AND %3 = ?")
                                                  .arg(table.Table(), table.IdColumn(), table.NameColumn()));
        if (!same.IsValid())
            return Failed(db);
        same.BindInt(1, currentId);
        same.BindText(2, name);
        if (same.Next())
            return currentId;
        if (same.Failed())
            return Failed(db);
    }
    return FindOrCreateLookup(db, table, name);
}

bool FillLookupCombo(CDatabase *db, const LookupTable &table, bool deleted, QVector<LookupValue> &values)
{
    if (!db)
        return false;
    CStatement stmt = PrepareReported(db, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                              .arg(table.IdColumn(), table.NameColumn(), table.Table(),
                                                   table.DeletedColumn()));
    if (!stmt.IsValid())
        return false;
    stmt.BindInt(1, deleted ? 1 : 0);
    while (stmt.Next())
        values.append(LookupValue{qint32(stmt.ColumnInt(0)), stmt.ColumnText(1)});
    // Rows read before an error stay in values, so on false the caller may hold part of the list.
    return !stmt.Failed();
}

bool FillLookupTree(CDatabase *db, const LookupTable &table, FolderKind kind, bool deleted,
                    QVector<FolderData> &folders, const QString &baseSelect)
{
    if (!db)
        return false;
    // WHERE and ORDER BY are attached to this text, so a base text must end before its own WHERE.
    const QString from = baseSelect.isEmpty() ? QStringLiteral("SELECT * FROM ") + table.Table() : baseSelect;
    CStatement stmt = PrepareReported(db, QStringLiteral("%1 WHERE %2 = ? ORDER BY %3 ASC")
                                              .arg(from, table.DeletedColumn(), table.NameColumn()));
    if (!stmt.IsValid())
        return false;
    stmt.BindInt(1, deleted ? 1 : 0);
    // Neither SELECT * nor a base text fixes the column positions, so both are found by name.
    const int idIndex = stmt.ColumnIndex(table.IdColumn());
    const int nameIndex = stmt.ColumnIndex(table.NameColumn());
    if (idIndex < 0 || nameIndex < 0)
        return false;
    while (stmt.Next())
        folders.append(FolderData{kind, qint32(stmt.ColumnInt(idIndex)), stmt.ColumnText(nameIndex)});
    return !stmt.Failed();
}

// The LEFT JOIN keeps values that nothing refers to, and COALESCE turns their missing count into
// 0. With values 1 and 2 and two rows referring to 1, the counts are 2 and 0.
bool FillLookupUsageList(CDatabase *db, const QString &referringTable, const QString &referringColumn,
                         const LookupTable &table, bool deleted, QVector<LookupUsage> &usage)
{
    // Names cannot be bound as parameters, so these two must pass the identifier test before they
    // go into the text.
    if (!db || !IsSqlIdentifier(referringTable) || !IsSqlIdentifier(referringColumn))
        return false;
    // One pass over the referring table, grouped, instead of one count per value.
    const QString sql = QStringLiteral("SELECT t.%1, t.%2, COALESCE(u.n, 0) FROM %3 AS t "
                                       "LEFT JOIN (SELECT %4 AS ref, COUNT(*) AS n FROM %5 GROUP BY %4) AS u "
                                       "ON u.ref = t.%1 WHERE t.%6 = ? ORDER BY t.%2")
                            .arg(table.IdColumn(), table.NameColumn(), table.Table(), referringColumn,
                                 referringTable, table.DeletedColumn());
    CStatement stmt = PrepareReported(db, sql);
    if (!stmt.IsValid())
        return false;
    stmt.BindInt(1, deleted ? 1 : 0);
    while (stmt.Next())
        usage.append(LookupUsage{stmt.ColumnText(1), stmt.ColumnInt(2), qint32(stmt.ColumnInt(0))});
    return !stmt.Failed();
}

qint64 CountReferences(CDatabase *db, const QString &table, const QString &column, qint32 id)
{
    if (!db || !IsSqlIdentifier(table) || !IsSqlIdentifier(column))
        return -1;
    CStatement stmt = PrepareReported(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, column));
    if (!stmt.IsValid())
        return -1;
    stmt.BindInt(1, id);
    // COUNT(*) without GROUP BY gives one row even when nothing matches, so 0 is a real answer and
    // a missing row means failure.
    return stmt.Next() ? stmt.ColumnInt(0) : -1;
}

QString GetLookupName(CDatabase *db, const LookupTable &table, qint32 id)
{
    if (!db)
        return QString();
    CStatement stmt = PrepareReported(
        db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(table.NameColumn(), table.Table(), table.IdColumn()));
    if (!stmt.IsValid())
        return QString();
    stmt.BindInt(1, id);
    return stmt.Next() ? stmt.ColumnText(0) : QString();
}

qint32 SaveLookupName(CDatabase *db, const LookupTable &table, qint32 id, const QString &name)
{
    if (!db)
        return -1;
    // The name is parameter 1 in both texts; the id is parameter 2 and exists only in the UPDATE.
    const QString sql = id == -1
        ? QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table.Table(), table.NameColumn())
        : QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table.Table(), table.NameColumn(), table.IdColumn());
    CStatement stmt = db->Prepare(sql);
    stmt.BindText(1, name);
    if (id != -1)
        stmt.BindInt(2, id);
    if (!stmt.Execute())
        return -1;
    if (id == -1)
        return qint32(db->LastInsertId());
    // An UPDATE that matches no row still executes without error. Renaming an id that does not
    // exist changes 0 rows and so gives -1.
    return db->Changes() == 1 ? id : -1;
}
