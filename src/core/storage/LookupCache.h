#pragma once

#include "storage/Lookups.h"

#include <QHash>
#include <QString>

class CDatabase;

// The ids FindOrCreateLookup gave, by table and exact name, for a run of saves inside one
// transaction (a bulk import): each distinct name is looked up or created once instead of once
// per item. Valid only while that transaction lasts; drop it with the transaction.
class CLookupCache
{
public:
    CResult<qint32> FindOrCreate(CDatabase *db, const LookupTable &table, const QString &name);

private:
    QHash<const char *, QHash<QString, qint32>> m_ids; // by the table's name
};
