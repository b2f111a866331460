#pragma once

#include "output/XmlExport.h"
#include "storage/MusicItem.h"
#include "storage/TrackItem.h"

#include <QVector>
#include <functional>

class CDatabase;

// What an import would write, worked out before anything is written: the posts, the tracks of
// each (none where the source has none) and whether the catalog has each post already.
struct ImportPlan
{
    QVector<MusicItem> items;
    QVector<CTrackArray> tracks;
    QVector<bool> duplicate;
    int newCount = 0;
    int duplicateCount = 0;

    void Append(const MusicItem &item, const CTrackArray &itemTracks, bool isDuplicate);
    // How many posts an import would save.
    int ToImport(bool includeDuplicates) const { return includeDuplicates ? newCount + duplicateCount : newCount; }
};

// Runs just before the plan's item at index is saved and may complete it (a copied cover);
// false stops the import.
using ImportItemHook = std::function<bool(int index, MusicItem &item)>;

// Saves the new items of the plan (the duplicates too with includeDuplicates) and their tracks
// in one transaction, the lookup values through find-or-create. The number of items saved; -1
// when the engine refuses (reported), the hook fails or progress cancels: nothing is then stored.
qint64 RunImport(CDatabase *db, const ImportPlan &plan, bool includeDuplicates,
                 const ExportProgress &progress = ExportProgress(), const ImportItemHook &beforeSave = ImportItemHook());
