#pragma once

#include "storage/DatabaseEx.h"
#include "storage/TrackItem.h"

class CLookupCache;

// One row of the Tracks page: "%02ld" number, "title - (length)" or "title", and the track.
struct TrackListRow
{
    QString number;
    QString text;
    TrackItem track;
};

// Reads and writes the tracks of items. Tracks are removed for good when deleted, so the
// table has no deleted flag.
class CTrackRecord final : public CDatabaseEx
{
public:
    CTrackRecord();

    QString GetBaseQuery() const { return m_strBaseQuery; }

    // The current row of a track query into track.
    bool ReadTrack(const CStatement &stmt, TrackItem &track) const;
    // Appends the rows of the item's tracks in track-number order.
    bool FillTrackList(CDatabase *db, qint32 musicId, QVector<TrackListRow> &rows) const;
    // Appends the item's tracks in track-number order.
    bool GetTracks(CDatabase *db, qint32 musicId, CTrackArray &tracks) const;
    // trackId -1 adds. The track's id, -1 on failure.
    qint32 SaveTrack(CDatabase *db, const TrackItem &track, qint32 trackId) const;
    // One of many saves inside the caller's transaction (-1 without one), with the lookup ids
    // found so far. On failure the caller rolls the transaction back.
    qint32 SaveTrack(CDatabase *db, const TrackItem &track, qint32 trackId, CLookupCache &cache) const;
    // Removes the track for good.
    bool DeleteTrack(CDatabase *db, qint32 trackId) const;
    // Removes the track for good if it belongs to the item; a track already gone is no failure.
    // False only when the engine refuses.
    bool RemoveItemTrack(CDatabase *db, qint32 musicId, qint32 trackId) const;

    // The "%02ld" and "%s - (%s)" texts of the Tracks page.
    static QString NumberText(qint32 trackNumber);
    static QString TitleText(const TrackItem &track);

private:
    qint32 SaveTrackWith(CDatabase *db, const TrackItem &track, qint32 trackId, CLookupCache *cache) const;

    QString m_strBaseQuery;
};
