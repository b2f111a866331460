#include "storage/TrackRecord.h"

#include "storage/Lookups.h"
#include "storage/RowWriter.h"

#include <iterator>

namespace {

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

// A track's fields by result column: a text rendered as the lists render it, or an integer
// that is -1 when the value is not one.
struct TrackField
{
    const char *column;
    QString TrackItem::*text;
    qint32 TrackItem::*number;
};

const TrackField kTrackFields[] = {
    {"track_id", nullptr, &TrackItem::trackId},
    {"grade", nullptr, &TrackItem::grade},
    {"music_id", nullptr, &TrackItem::musicId},
    {"year", nullptr, &TrackItem::year},
    {"tracknumber", nullptr, &TrackItem::trackNumber},
    {"artist_name", &TrackItem::artistName, nullptr},
    {"audiofile", &TrackItem::audioFile, nullptr},
    {"cat_name", &TrackItem::genreName, nullptr},
    {"conductor_name", &TrackItem::conductorName, nullptr},
    {"country_name", &TrackItem::countryName, nullptr},
    {"engineer_name", &TrackItem::engineerName, nullptr},
    {"label_name", &TrackItem::labelName, nullptr},
    {"labelnumber", &TrackItem::labelNumber, nullptr},
    {"language_name", &TrackItem::languageName, nullptr},
    {"length", &TrackItem::length, nullptr},
    {"lyrics", &TrackItem::lyrics, nullptr},
    {"notes", &TrackItem::notes, nullptr},
    {"orchestra_name", &TrackItem::orchestraName, nullptr},
    {"producer_name", &TrackItem::producerName, nullptr},
    {"songwriter_name", &TrackItem::songwriterName, nullptr},
    {"studio_name", &TrackItem::studioName, nullptr},
    {"subcat_name", &TrackItem::subcatName, nullptr},
    {"title", &TrackItem::title, nullptr},
};
constexpr int kTrackFieldCount = int(std::size(kTrackFields));

// Where each field sits in a statement's result and how its text renders, looked up once per
// statement rather than once per field and row (an export reads millions of track fields).
struct TrackColumns
{
    explicit TrackColumns(const CStatement &stmt)
    {
        for (int i = 0; i < kTrackFieldCount; ++i) {
            index[i] = stmt.ColumnIndex(QLatin1String(kTrackFields[i].column));
            kind[i] = index[i] < 0 ? FieldKind::Text : CDatabaseEx::KindOfDeclType(stmt.ColumnDeclType(index[i]));
        }
    }
    int index[kTrackFieldCount];
    FieldKind kind[kTrackFieldCount];
};

void ReadRow(const CStatement &stmt, const TrackColumns &columns, TrackItem &track)
{
    for (int i = 0; i < kTrackFieldCount; ++i) {
        const TrackField &field = kTrackFields[i];
        const int index = columns.index[i];
        if (field.text)
            track.*field.text = index < 0 ? QString() : CDatabaseEx::ColumnToText(stmt, index, columns.kind[i]);
        else
            track.*field.number = index < 0 || !stmt.ColumnIsInteger(index) ? -1 : qint32(stmt.ColumnInt(index));
    }
}

QVariant Id(CDatabase *db, const LookupTable &table, const QString &name)
{
    return FindOrCreateLookup(db, table, name);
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
    ReadRow(stmt, TrackColumns(stmt), track);
    return true;
}

bool CTrackRecord::GetTracks(CDatabase *db, qint32 musicId, CTrackArray &tracks) const
{
    if (!db)
        return false;
    CStatement stmt = db->Prepare(m_strBaseQuery
                                  + QStringLiteral(" WHERE tracks.music_id = ? ORDER BY tracks.tracknumber ASC"));
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    stmt.BindInt(1, musicId);
    const TrackColumns columns(stmt);
    while (stmt.Next()) {
        TrackItem track;
        ReadRow(stmt, columns, track);
        tracks.append(track);
    }
    return !stmt.Failed();
}

bool CTrackRecord::FillTrackList(CDatabase *db, qint32 musicId, QVector<TrackListRow> &rows) const
{
    CTrackArray tracks;
    if (!GetTracks(db, musicId, tracks))
        return false;
    for (const TrackItem &track : std::as_const(tracks))
        rows.append(TrackListRow{NumberText(track.trackNumber), TitleText(track), track});
    return true;
}

QString CTrackRecord::NumberText(qint32 trackNumber)
{
    return QString::asprintf("%02ld", long(trackNumber));
}

QString CTrackRecord::TitleText(const TrackItem &track)
{
    if (track.length.isEmpty())
        return track.title;
    return QStringLiteral("%1 - (%2)").arg(track.title, track.length);
}

qint32 CTrackRecord::SaveTrack(CDatabase *db, const TrackItem &track, qint32 trackId) const
{
    if (!db)
        return -1;
    CTransaction transaction(*db);
    if (!transaction.IsActive()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return -1;
    }
    const QVector<ColumnValue> values = {
        {"artist_id", Id(db, Lookups::Artists, track.artistName)},
        {"cat_id", Id(db, Lookups::Categories, track.genreName)},
        {"subcat_id", Id(db, Lookups::Subcategories, track.subcatName)},
        {"language_id", Id(db, Lookups::Languages, track.languageName)},
        {"country_id", Id(db, Lookups::Countries, track.countryName)},
        {"label_id", Id(db, Lookups::Labels, track.labelName)},
        {"studio_id", Id(db, Lookups::Studios, track.studioName)},
        {"producer_id", Id(db, Lookups::Producers, track.producerName)},
        {"engineer_id", Id(db, Lookups::Engineers, track.engineerName)},
        {"conductor_id", Id(db, Lookups::Conductors, track.conductorName)},
        {"orchestra_id", Id(db, Lookups::Orchestras, track.orchestraName)},
        {"songwriter_id", Id(db, Lookups::Songwriters, track.songwriterName)},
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
    const qint32 savedId = WriteRow(db, "tracks", "track_id", trackId, values);
    if (savedId == -1)
        return -1;
    if (!transaction.Commit()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return -1;
    }
    return savedId;
}

bool CTrackRecord::DeleteTrack(CDatabase *db, qint32 trackId) const
{
    return SetRecordDeleted(db, trackId, QStringLiteral("tracks"), QStringLiteral("track_id"), QString(), true);
}
