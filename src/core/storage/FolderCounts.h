#pragma once

#include <QHash>
#include <QtGlobal>

class CDatabase;
struct LookupTable;

// The posts outside the recycle bin by the lookup value they refer to (the grouping's column of
// `music`, `artist_id` for the artists): one grouped pass. False when the engine fails.
bool CountPostsByValue(CDatabase *db, const LookupTable &table, QHash<qint32, qint64> &counts);
