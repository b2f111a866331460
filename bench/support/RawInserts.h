#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

class CDatabase;

// The raw engine's side of the import benchmarks: rows inserted with nothing but the engine.
namespace BenchSupport {

// The columns a raw insert of items writes: those a saved item writes, with the ids resolved.
extern const char *const kRawItemColumns;

// Ids for the distinct names of one lookup, numbered as the raw insert will store them.
struct RawNames
{
    QHash<QString, qint32> ids;
    QStringList inOrder;
    qint32 Id(const QString &name);
};

// Inserts the names into a lookup table in their order; false on failure.
bool InsertRawNames(CDatabase &db, const char *table, const char *column, const RawNames &names);

} // namespace BenchSupport
