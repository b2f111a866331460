#pragma once

#include "storage/DatabaseEx.h"
#include "storage/MusicItem.h"
#include "storage/TrackItem.h"
#include "support/Result.h"

class CLookupCache;

// The catalog's interface to its items. The detail document, the HTML list and the XML export
// are written by the output classes, which use GetBaseQuery() and LoadItem().
class CItemRecord : public CDatabaseEx
{
public:
    // True when the item was read, false when the id matches no row (the item is then left as it
    // was). Items in the recycle bin load too. A failure is reported in the one error format
    // (without a catalog it is only carried).
    virtual CResult<bool> LoadItem(CDatabase *db, qint32 id, MusicItem &item) const = 0;
    virtual bool FillItemList(CDatabase *db, IRowSink &sink, const QString &order, bool recycle,
                              const ItemFilter &filter, const QStringList &resultColumns) const = 0;
    // To the recycle bin, or (permanent) removed for good together with its tracks.
    virtual bool DeleteItem(CDatabase *db, qint32 id, bool permanent) const = 0;
    virtual qint32 UpdateItem(CDatabase *db, qint32 id, const MusicItem &item) const = 0;
    virtual qint32 AddItem(CDatabase *db, const MusicItem &item) const = 0;
    // id -1 adds; any other id rewrites that item. The new or given id, -1 on failure (nothing
    // is then stored, not even new lookup values).
    virtual qint32 SaveItem(CDatabase *db, const MusicItem &item, qint32 id) const = 0;
    virtual bool RestoreItem(CDatabase *db, qint32 id) const = 0;
    // Items in the recycle bin (recycle) or outside it; -1 on failure.
    virtual qint64 CountItems(CDatabase *db, bool recycle) const = 0;
};

class CMusicRecord final : public CItemRecord
{
public:
    CMusicRecord();

    QString GetBaseQuery() const { return m_strBaseQuery; }
    // The base query reduced to what a list reads, sorts and filters on: the same result
    // columns by the same names, only the lookups they need joined (sorting 100,000 rows of all
    // columns costs several times more). The full base query when a name is unknown, so the
    // fill reports it as before.
    QString GetListQuery(const QStringList &resultColumns, const QString &order, const ItemFilter &filter) const;

    CResult<bool> LoadItem(CDatabase *db, qint32 id, MusicItem &item) const override;
    bool FillItemList(CDatabase *db, IRowSink &sink, const QString &order, bool recycle, const ItemFilter &filter,
                      const QStringList &resultColumns) const override;
    bool DeleteItem(CDatabase *db, qint32 id, bool permanent) const override;
    qint32 UpdateItem(CDatabase *db, qint32 id, const MusicItem &item) const override;
    qint32 AddItem(CDatabase *db, const MusicItem &item) const override;
    qint32 SaveItem(CDatabase *db, const MusicItem &item, qint32 id) const override;
    // One of many saves inside the caller's transaction (-1 without one), with the lookup ids
    // found so far. On failure the caller rolls the transaction back.
    qint32 SaveItem(CDatabase *db, const MusicItem &item, qint32 id, CLookupCache &cache) const;
    bool RestoreItem(CDatabase *db, qint32 id) const override;
    qint64 CountItems(CDatabase *db, bool recycle) const override;

    // Whether a row with this id is in the catalog (in the recycle bin or not). A failure is only
    // carried, for the caller's own message.
    CResult<bool> ItemExists(CDatabase *db, qint32 id) const;

    // LoadItem with the item's tracks appended, in track-number order; a failure to read either
    // is reported in the one error format.
    CResult<bool> LoadItemWithTracks(CDatabase *db, qint32 id, MusicItem &item, CTrackArray &tracks) const;
    // Saves the item and every track in one transaction, and removes the item's tracks whose ids
    // are in removedTrackIds: all or nothing. On success each track's musicId and trackId are set
    // to the stored ids; on failure tracks are unchanged.
    qint32 SaveItemWithTracks(CDatabase *db, const MusicItem &item, qint32 id, CTrackArray &tracks,
                              const QVector<qint32> &removedTrackIds = {}) const;

private:
    qint32 SaveItemWith(CDatabase *db, const MusicItem &item, qint32 id, CLookupCache *cache) const;

    QString m_strBaseQuery;
};
