#include "storage/FolderCounts.h"

#include "storage/Database.h"
#include "storage/Lookups.h"

bool CountPostsByValue(CDatabase *db, const LookupTable &table, QHash<qint32, qint64> &counts)
{
    counts.clear();
    if (!db)
        return false;
    // The column is the lookup's own id column, one of the program's names.
    CStatement stmt =
        db->Prepare(QStringLiteral("SELECT %1, COUNT(*) FROM music WHERE deleted = 0 GROUP BY %1").arg(table.IdColumn()));
    if (!stmt.IsValid())
        return false;
    while (stmt.Next())
        counts.insert(qint32(stmt.ColumnInt(0)), stmt.ColumnInt(1));
    return !stmt.Failed();
}
