#include "storage/LookupCache.h"

CResult<qint32> CLookupCache::FindOrCreate(CDatabase *db, const LookupTable &table, const QString &name)
{
    if (name.isEmpty())
        return -1;
    QHash<QString, qint32> &ids = m_ids[table.table];
    const auto found = ids.constFind(name);
    if (found != ids.constEnd())
        return *found;
    const CResult<qint32> id = FindOrCreateLookup(db, table, name);
    if (id.IsOk()) // a failure is not remembered: the next item asks again
        ids.insert(name, id.Value());
    return id;
}
