#pragma once

#include <QVector>
#include <QtGlobal>

class CDatabase;
class CMusicRecord;

// The record's delete and restore for several posts at once: one transaction, all or none.
namespace ItemBatch {

// To the recycle bin, or (permanent) removed for good with their tracks.
bool DeleteItems(CDatabase *db, const CMusicRecord &record, const QVector<qint32> &ids, bool permanent);
bool RestoreItems(CDatabase *db, const CMusicRecord &record, const QVector<qint32> &ids);

} // namespace ItemBatch
