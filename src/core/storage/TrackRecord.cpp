/*
 * Reads tracks with their lookup names, and saves them by turning each name back into the id of a
 * lookup row. Reading goes through CTrackRowReader, which builds its own statement from the base
 * query kept here. Both SaveTrack() overloads end in SaveTrackWith(): without a cache it opens and
 * commits a transaction of its own, with one it works inside the caller's. Removal is a separate
 * path, either by track id alone or tied to an item.
 */
#include "storage/TrackRecord.h"

#include "storage/LookupCache.h"
#include "storage/Lookups.h"
#include "storage/RowWriter.h"
#include "storage/TrackRowReader.h"

#include <optional>


namespace {

// The LEFT JOINs keep a track whose id matches no lookup row; the name is then NULL.
// CTrackRowReader finds the columns by name, so their order here is free, but a renamed or dropped
// column no longer reaches its TrackItem field. The text ends after the last join so that a WHERE
// clause can be appended.
const char kTrackQuery[] =
    "SELECT tracks.track_id, tracks.tracknumber, tracks.title, music_artists.artist_name, "
    "music_categories.cat_name, music_subcategories.subcat_name, tracks.length, tracks.notes, "
    "languages.language_name, countries.country_name, music_labels.label_name, tracks.labelnumber, "
    "music_studios.studio_name, music_producers.producer_name, music_engineers.engineer_name, "
    "music_conductors.conductor_name, music_orchestras.orchestra_name, tracks.year, tracks.grade, tracks.lyrics, "
    "tracks.audiofile, tracks.music_id, track_songwriters.songwriter_name FROM (((((((((((tracks "
    "LEFT JOIN music_categories ON tracks.cat_id = music_categories.cat_id) "
    "LEFT JOIN music_artists ON tracks.artist_id = music_artists.artist_id) "
    "LEFT JOIN music_subcategories ON tracks.subcat_id = music_subcategories.subcat_id) "
    "LEFT JOIN languages ON tracks.language_id = languages.language_id) "
    "LEFT JOIN countries ON tracks.country_id = countries.country_id) "
    "LEFT JOIN music_labels ON tracks.label_id = music_labels.label_id) "
    "LEFT JOIN music_studios ON tracks.studio_id = music_studios.studio_id) "
    "LEFT JOIN music_producers ON tracks.producer_id = music_producers.producer_id) "
    "LEFT JOIN music_engineers ON tracks.engineer_id = music_engineers.engineer_id) "
    "LEFT JOIN music_conductors ON tracks.conductor_id = music_conductors.conductor_id) "
    "LEFT JOIN music_orchestras ON tracks.orchestra_id = music_orchestras.orchestra_id) "
    "LEFT JOIN track_songwriters ON tracks.songwriter_id = track_songwriters.songwriter_id";

CResult<qint32> Id(CDatabase *db, const LookupTable &table, const QString &name, CLookupCache *cache)
{
    return cache ? cache->FindOrCreate(db, table, name) : FindOrCreateLookup(db, table, name);
}

} // namespace

CTrackRecord::CTrackRecord()
    : m_strBaseQuery(QLatin1String(kTrackQuery))
{
}

bool CTrackRecord::ReadTrack(const CStatement &stmt, TrackItem &track) const
{
    if (!stmt.IsValid())
        return false;
    // ReadRow() looks up the columns again for each row; GetTracks() does so once for a whole run.
    CTrackRowReader::ReadRow(stmt, track);
    return true;
}

bool CTrackRecord::GetTracks(CDatabase *db, qint32 musicId, CTrackArray &tracks) const
{
    // The null test comes first because the reader takes the connection by reference.
    return db && CTrackRowReader(*db).AppendTracks(musicId, tracks);
}

bool CTrackRecord::FillTrackList(CDatabase *db, qint32 musicId, QVector<TrackListRow> &rows) const
{
    // Tracks are collected in a local array first, so a read that fails halfway adds nothing to
    // rows.
    CTrackArray tracks;
    if (!GetTracks(db, musicId, tracks))
        return false;
    for (const TrackItem &track : std::as_const(tracks))
        rows.append(TrackListRow{NumberText(track.trackNumber), TitleText(track), track});
    return true;
}

QString CTrackRecord::NumberText(qint32 trackNumber)
{
    // Pads to two characters and never cuts: 3 gives "03", 12 gives "12", 123 gives "123", and the
    // unset number -1 gives "-1". The cast is there because %ld expects a long.
    return QString::asprintf("%02ld", long(trackNumber));
}

QString CTrackRecord::TitleText(const TrackItem &track)
{
    if (track.length.isEmpty())
        return track.title;
    // Both values go into one arg() call, which replaces the markers in a single pass, so a title
    // that itself contains "%2" is left as it is. "Intro" with length "1:05" gives "Intro -
    // (1:05)".
    return QStringLiteral("%1 - (%2)").arg(track.title, track.length);
}

qint32 CTrackRecord::SaveTrack(CDatabase *db, const TrackItem &track, qint32 trackId) const
{
    return SaveTrackWith(db, track, trackId, nullptr);
}

qint32 CTrackRecord::SaveTrack(CDatabase *db, const TrackItem &track, qint32 trackId, CLookupCache &cache) const
{
    return SaveTrackWith(db, track, trackId, &cache);
}

qint32 CTrackRecord::SaveTrackWith(CDatabase *db, const TrackItem &track, qint32 trackId, CLookupCache *cache) const
{
    // A save with a cache opens no transaction, so it is refused when the caller has none: its
    // lookup rows and the track row could otherwise not be undone together.
    if (!db || (cache && !db->InTransaction()))
        return -1;
    // As for an item: a run of saves with a cache is the caller's one transaction.
    std::optional<CTransaction> transaction;
    // With a cache the optional stays empty, which also skips the commit at the end.
    if (!cache) {
        transaction.emplace(*db);
        if (!BeginWrite(*transaction, *db))
            return -1;
    }
    // Pairs each id column with its lookup table and the track's name for it. The table and name
    // are references, valid because track outlives this array.
    const struct
    {
        const char *column;
        const LookupTable &table;
        const QString &name;
    } lookups[] = {
        {"artist_id", Lookups::Artists, track.artistName},
        {"cat_id", Lookups::Categories, track.genreName},
        {"subcat_id", Lookups::Subcategories, track.subcatName},
        {"language_id", Lookups::Languages, track.languageName},
        {"country_id", Lookups::Countries, track.countryName},
        {"label_id", Lookups::Labels, track.labelName},
        {"studio_id", Lookups::Studios, track.studioName},
        {"producer_id", Lookups::Producers, track.producerName},
        {"engineer_id", Lookups::Engineers, track.engineerName},
        {"conductor_id", Lookups::Conductors, track.conductorName},
        {"orchestra_id", Lookups::Orchestras, track.orchestraName},
        {"songwriter_id", Lookups::Songwriters, track.songwriterName},
    };
    QVector<ColumnValue> values;
    for (const auto &lookup : lookups) {
        // As for the item: a value that could not be found or made fails the save.
        const CResult<qint32> id = Id(db, lookup.table, lookup.name, cache);
        // Earlier rounds may already have added lookup rows. Returning here skips the commit, and
        // with a cache the rollback is left to the caller.
        if (!id.IsOk()) {
            CALYX_REPORT_DAO_ERROR(id.Error());
            return -1;
        }
        values.append({lookup.column, id.Value()});
    }
    // WriteRow() binds in the order of this list. The 12 lookup ids and these 10 values take
    // parameters 1 to 22, and an update binds the track id as 23.
    values += QVector<ColumnValue>{
        {"title", track.title},
        {"length", track.length},
        {"notes", track.notes},
        {"labelnumber", track.labelNumber},
        {"year", track.year},
        {"grade", track.grade},
        {"lyrics", track.lyrics},
        {"audiofile", track.audioFile},
        {"music_id", track.musicId},
        {"tracknumber", track.trackNumber},
    };
    // The trackId argument alone picks the row; track.trackId is not looked at. Passing -1 adds a
    // new row even when the track carries an id.
    const qint32 savedId = WriteRow(db, "tracks", "track_id", trackId, values);
    // A failed write does not reach the commit, and a refused commit gives -1 although the row had
    // been written.
    if (savedId == -1 || (transaction && !CommitWrite(*transaction, *db)))
        return -1;
    return savedId;
}

bool CTrackRecord::DeleteTrack(CDatabase *db, qint32 trackId) const
{
    // Goes by the track id alone, whichever item the track belongs to; RemoveItemTrack() also
    // checks the item.
    return SetRecordDeleted(db, trackId, QStringLiteral("tracks"), QStringLiteral("track_id"), QString(), true);
}

bool CTrackRecord::RemoveItemTrack(CDatabase *db, qint32 musicId, qint32 trackId) const
{
    if (!db)
        return false;
    // Both ids must match. If the track belongs to another item, no row is deleted and the result
    // is still true, since the number of deleted rows is not looked at.
    CStatement stmt = db->Prepare(QStringLiteral("DELETE FROM tracks WHERE track_id = ? AND music_id = ?"));
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    stmt.BindInt(1, trackId);
    stmt.BindInt(2, musicId);
    if (!stmt.Execute()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    return true;
}
