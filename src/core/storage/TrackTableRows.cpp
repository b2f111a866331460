/*
 * Reads one item's tracks from the tracks table without joins and hands each row to a callback.
 * Fields() is the one list the select is built from, so a field's place there is also its result
 * column. ForEachTrack asks the runs, when it has them, which of two statements fits the item: a
 * range of track ids or a search by item.
 */
#include "storage/TrackTableRows.h"

#include "storage/DatabaseEx.h"
#include "storage/TrackRuns.h"

#include <QStringList>

namespace {

using Field = CTrackTableRows::Field;

constexpr Field Text(const char *column, QString TrackItem::*member) { return {column, member, nullptr, nullptr}; }
constexpr Field Long(const char *column, qint32 TrackItem::*member) { return {column, nullptr, member, nullptr}; }
constexpr Field Lookup(const char *column, QString TrackItem::*member, const LookupTable &table)
{
    // Only the table's address is kept, so the table must live as long as the static list in
    // Fields().
    return {column, member, nullptr, &table};
}

} // namespace

// Built on the first call and shared by every reader. Moving a field shifts the result columns
// with it: tracknumber is column 0, title 1 and music_id, the last, 22.
const QVector<CTrackTableRows::Field> &CTrackTableRows::Fields()
{
    // The order the track's description writes them in, so that a writer walking the fields
    // finds each at the next place.
    static const QVector<Field> fields = {
        Long("tracknumber", &TrackItem::trackNumber),
        Text("title", &TrackItem::title),
        Lookup("artist_id", &TrackItem::artistName, Lookups::Artists),
        Lookup("cat_id", &TrackItem::genreName, Lookups::Categories),
        Lookup("subcat_id", &TrackItem::subcatName, Lookups::Subcategories),
        Text("length", &TrackItem::length),
        Lookup("language_id", &TrackItem::languageName, Lookups::Languages),
        Lookup("country_id", &TrackItem::countryName, Lookups::Countries),
        Lookup("label_id", &TrackItem::labelName, Lookups::Labels),
        Text("labelnumber", &TrackItem::labelNumber),
        Lookup("studio_id", &TrackItem::studioName, Lookups::Studios),
        Lookup("producer_id", &TrackItem::producerName, Lookups::Producers),
        Lookup("engineer_id", &TrackItem::engineerName, Lookups::Engineers),
        Lookup("songwriter_id", &TrackItem::songwriterName, Lookups::Songwriters),
        Lookup("conductor_id", &TrackItem::conductorName, Lookups::Conductors),
        Lookup("orchestra_id", &TrackItem::orchestraName, Lookups::Orchestras),
        Long("year", &TrackItem::year),
        Long("grade", &TrackItem::grade),
        Text("lyrics", &TrackItem::lyrics),
        Text("audiofile", &TrackItem::audioFile),
        Text("notes", &TrackItem::notes),
        Long("track_id", &TrackItem::trackId),
        Long("music_id", &TrackItem::musicId),
    };
    return fields;
}

CTrackTableRows::CTrackTableRows(CDatabase &db, const CTrackRuns *runs)
    : m_db(db)
    , m_pRuns(runs)
{
    // Both statements share this column list, so a visitor reads the same positions whichever of
    // them runs.
    QStringList columns;
    for (const Field &field : Fields())
        columns << QLatin1String("tracks.") + QLatin1String(field.column);
    // The same order as the track record's query, ties between equal numbers included: both
    // walk the (music_id, tracknumber) index.
    const QString select = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM tracks");
    m_strSql = select + QStringLiteral(" WHERE tracks.music_id = ? ORDER BY tracks.tracknumber ASC");
    // A range of ids comes in the order of the ids, which is the track order of a run.
    m_strRangeSql = select + QStringLiteral(" WHERE tracks.track_id BETWEEN ? AND ?");
}

bool CTrackTableRows::ForEachTrack(qint32 musicId, const std::function<bool(const CStatement &)> &visit)
{
    // Without runs every item counts as scattered, which selects the search by music_id.
    const CTrackRuns::Run run = m_pRuns ? m_pRuns->Find(musicId) : CTrackRuns::Run{CTrackRuns::Run::Scattered, 0, 0};
    if (run.kind == CTrackRuns::Run::None)
        return true;
    const bool range = run.kind == CTrackRuns::Run::Range;
    CStatement stmt = m_db.Prepare(range ? m_strRangeSql : m_strSql);
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(m_db.ErrorText());
        return false;
    }
    if (range) {
        stmt.BindInt(1, run.first);
        // BETWEEN includes both ends: first 40 with count 3 binds 40 and 42.
        stmt.BindInt(2, run.first + run.count - 1);
    } else {
        stmt.BindInt(1, musicId);
    }
    while (stmt.Next()) {
        // A refusal by the visitor ends the walk without a report, unlike a failure of the query.
        if (!visit(stmt))
            return false;
    }
    // The loop ends the same way after the last row and after an error, and only this check tells
    // them apart. Rows before the error have already been visited.
    if (stmt.Failed()) {
        CALYX_REPORT_DAO_ERROR(stmt.ErrorText());
        return false;
    }
    return true;
}
