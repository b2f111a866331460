/*
 * Finds and merges duplicate values of a lookup list. PostsUsingLookups and MergeLookups go
 * through the same referring tables and use HasColumn to skip one that does not carry the list's
 * id column, so the posts reported are those whose references a merge would move. Table and column
 * names come from the LookupTable and are put into the SQL text, while names and ids are bound.
 */
#include "storage/LookupMerge.h"

#include "storage/Database.h"
#include "storage/Lookups.h"

#include <QStringList>

namespace {

// Posts and tracks each carry only some of the lists.
const QStringList &ReferringTables()
{
    static const QStringList tables{QStringLiteral("music"), QStringLiteral("tracks")};
    return tables;
}

// The statement is only prepared, never stepped: its result columns are known by then, and LIMIT 0
// asks for no rows. A missing column is a successful false, a missing table a failure.
CResult<bool> HasColumn(CDatabase &db, const QString &table, const QString &column)
{
    CStatement stmt = db.Prepare(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table));
    if (!stmt.IsValid())
        return CResult<bool>::Failure(db.ErrorText());
    return stmt.ColumnIndex(column) >= 0;
}

template <typename T>
CResult<T> Failure(CDatabase *db)
{
    return CResult<T>::Failure(db ? db->ErrorText() : QStringLiteral("No catalog is open."));
}

} // namespace

// With several matches the lowest id wins: if 4 and 9 share the name, exceptId 4 gives 9 and
// exceptId 7 gives 4.
CResult<qint32> FindOtherLookup(CDatabase *db, const LookupTable &table, const QString &name, qint32 exceptId)
{
    if (!db)
        return Failure<qint32>(db);
    CStatement find = db->Prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = 0 AND %1 <> ? "
                                                 "ORDER BY %1 LIMIT 1")
                                      .arg(table.IdColumn(), table.Table(), table.NameColumn(), table.DeletedColumn()));
    find.BindText(1, name);
    find.BindInt(2, exceptId);
    if (find.IsValid() && find.Next())
        return qint32(find.ColumnInt(0));
    // No match is a successful -1, so an engine error has to be told apart from it here.
    if (!find.IsValid() || find.Failed())
        return Failure<qint32>(db);
    return -1;
}

CResult<QVector<qint32>> PostsUsingLookups(CDatabase *db, const LookupTable &table, const QVector<qint32> &ids)
{
    if (!db)
        return Failure<QVector<qint32>>(db);
    QVector<qint32> posts;
    for (const QString &referring : ReferringTables()) {
        const CResult<bool> has = HasColumn(*db, referring, table.IdColumn());
        if (!has.IsOk())
            return CResult<QVector<qint32>>::Failure(has.Error());
        if (!has.Value())
            continue;
        CStatement stmt = db->Prepare(QStringLiteral("SELECT DISTINCT music_id FROM %1 WHERE %2 = ?")
                                          .arg(referring, table.IdColumn()));
        for (const qint32 id : ids) {
            stmt.Reset();
            stmt.BindInt(1, id);
            while (stmt.IsValid() && stmt.Next()) {
                const qint32 post = qint32(stmt.ColumnInt(0));
                // DISTINCT covers only one id in one table. A post with value 3 in its own row and
                // value 5 on a track comes up twice for the ids 3 and 5, and is listed once.
                if (!posts.contains(post))
                    posts << post;
            }
            if (!stmt.IsValid() || stmt.Failed())
                return Failure<QVector<qint32>>(db);
        }
    }
    return posts;
}

// from must not contain into, because every id in from is deleted after the references have moved.
// An empty from changes nothing and succeeds.
CResult<bool> MergeLookups(CDatabase *db, const LookupTable &table, const QVector<qint32> &from, qint32 into)
{
    if (!db)
        return Failure<bool>(db);
    CTransaction transaction(*db);
    if (!transaction.IsActive())
        return Failure<bool>(db);
    for (const QString &referring : ReferringTables()) {
        const CResult<bool> has = HasColumn(*db, referring, table.IdColumn());
        if (!has.IsOk())
            return has;
        if (!has.Value())
            continue;
        // The first placeholder is the new id, the second the one being replaced.
        CStatement move = db->Prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(referring, table.IdColumn()));
        for (const qint32 id : from) {
            move.Reset();
            move.BindInt(1, into);
            move.BindInt(2, id);
            if (!move.IsValid() || !move.Execute())
                return Failure<bool>(db);
        }
    }
    // Removal comes after both tables were updated, so no post or track is left with the id of a
    // removed value.
    CStatement remove = db->Prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table.Table(), table.IdColumn()));
    for (const qint32 id : from) {
        remove.Reset();
        remove.BindInt(1, id);
        if (!remove.IsValid() || !remove.Execute())
            return Failure<bool>(db);
    }
    if (!transaction.Commit())
        return Failure<bool>(db);
    return true;
}
