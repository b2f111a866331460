/*
 * Runs one record operation per id inside a single transaction, so a failure at one id undoes the
 * ids before it. DeleteItems and RestoreItems only supply the operation; the shared template opens
 * the transaction, stops at the first refusal and commits after the last id.
 */
#include "storage/ItemBatch.h"

#include "storage/MusicRecord.h"

namespace {

template <typename Change>
bool ForEachInOneTransaction(CDatabase *db, const QVector<qint32> &ids, const Change &change)
{
    if (!db)
        return false;
    CTransaction transaction(*db);
    if (!transaction.IsActive()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    // An empty list goes straight on to the commit and counts as success.
    for (const qint32 id : ids) {
        if (!change(id))
            return false; // reported by the record; the transaction rolls back
    }
    if (!transaction.Commit()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    return true;
}

} // namespace

namespace ItemBatch {

bool DeleteItems(CDatabase *db, const CMusicRecord &record, const QVector<qint32> &ids, bool permanent)
{
    return ForEachInOneTransaction(db, ids, [&](qint32 id) { return record.DeleteItem(db, id, permanent); });
}

bool RestoreItems(CDatabase *db, const CMusicRecord &record, const QVector<qint32> &ids)
{
    return ForEachInOneTransaction(db, ids, [&](qint32 id) { return record.RestoreItem(db, id); });
}

} // namespace ItemBatch
