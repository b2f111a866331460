#pragma once

#include "support/Result.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

class CDatabase;
struct LookupTable;

// The id of an active value other than exceptId with this name (compared as FindOrCreateLookup
// compares); -1 when there is none.
CResult<qint32> FindOtherLookup(CDatabase *db, const LookupTable &table, const QString &name, qint32 exceptId);

// The posts that refer to one of the values, in their own row or in one of their tracks.
CResult<QVector<qint32>> PostsUsingLookups(CDatabase *db, const LookupTable &table, const QVector<qint32> &ids);

// Moves every post and track that refers to one of the values in `from` to `into` and removes
// those values, in one transaction: on failure nothing has changed.
CResult<bool> MergeLookups(CDatabase *db, const LookupTable &table, const QVector<qint32> &from, qint32 into);
