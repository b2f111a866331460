#include "import/ImportPlan.h"

#include "storage/DatabaseEx.h"
#include "storage/LookupCache.h"
#include "storage/MusicRecord.h"
#include "storage/RowWriter.h"
#include "storage/TrackRecord.h"

namespace {

// Rows written between two reports of progress.
constexpr qint64 kProgressStep = 200;

} // namespace

void ImportPlan::Append(const MusicItem &item, const CTrackArray &itemTracks, bool isDuplicate)
{
    items.append(item);
    tracks.append(itemTracks);
    duplicate.append(isDuplicate);
    ++(isDuplicate ? duplicateCount : newCount);
}

qint64 RunImport(CDatabase *db, const ImportPlan &plan, bool includeDuplicates, const ExportProgress &progress,
                 const ImportItemHook &beforeSave)
{
    if (!db)
        return -1;
    const qint64 total = plan.ToImport(includeDuplicates);
    if (progress && !progress(0, total))
        return -1;
    CTransaction transaction(*db);
    if (!BeginWrite(transaction, *db))
        return -1;
    const CMusicRecord record;
    const CTrackRecord trackRecord;
    CLookupCache lookups;
    qint64 saved = 0;
    qint64 rows = 0;
    qint64 reportedAt = 0;
    for (int i = 0; i < plan.items.size(); ++i) {
        if (plan.duplicate.at(i) && !includeDuplicates)
            continue;
        MusicItem item = plan.items.at(i);
        if (beforeSave && !beforeSave(i, item))
            return -1;
        const qint32 id = record.SaveItem(db, item, -1, lookups);
        if (id == -1)
            return -1;
        for (TrackItem track : plan.tracks.value(i)) {
            track.musicId = id;
            if (trackRecord.SaveTrack(db, track, -1) == -1)
                return -1;
        }
        ++saved;
        rows += 1 + plan.tracks.value(i).size();
        if (progress && rows - reportedAt >= kProgressStep) {
            reportedAt = rows;
            if (!progress(saved, total))
                return -1;
        }
    }
    if (progress && !progress(saved, total))
        return -1;
    return CommitWrite(transaction, *db) ? saved : -1;
}
