/*
 * Loads an item's tracks by running one query with the item's id bound to it. A static table ties
 * result columns to TrackItem members, and the first row ever read resolves that table into column
 * positions and kinds. Later calls reuse these, which holds because the SQL text stays the same
 * for the reader's lifetime.
 */
#include "TrackRowReader.h"

#include "storage/DatabaseEx.h"
#include "storage/TrackRecord.h"

namespace {

struct Field
{
    // Exactly one of the two member pointers is set, and ReadTrack picks the conversion by testing
    // text.
    const char *column;
    QString TrackItem::*text;
    qint32 TrackItem::*number;
};

constexpr Field Text(const char *column, QString TrackItem::*member) { return {column, member, nullptr}; }
constexpr Field Long(const char *column, qint32 TrackItem::*member) { return {column, nullptr, member}; }

// The order is free, but m_columns and m_kinds are filled in this order and share its index.
const Field kFields[] = {
    Long("track_id", &TrackItem::trackId),
    Long("grade", &TrackItem::grade),
    Long("music_id", &TrackItem::musicId),
    Long("year", &TrackItem::year),
    Long("tracknumber", &TrackItem::trackNumber),
    Text("artist_name", &TrackItem::artistName),
    Text("audiofile", &TrackItem::audioFile),
    Text("cat_name", &TrackItem::genreName),
    Text("conductor_name", &TrackItem::conductorName),
    Text("country_name", &TrackItem::countryName),
    Text("engineer_name", &TrackItem::engineerName),
    Text("label_name", &TrackItem::labelName),
    Text("labelnumber", &TrackItem::labelNumber),
    Text("language_name", &TrackItem::languageName),
    Text("length", &TrackItem::length),
    Text("lyrics", &TrackItem::lyrics),
    Text("notes", &TrackItem::notes),
    Text("orchestra_name", &TrackItem::orchestraName),
    Text("producer_name", &TrackItem::producerName),
    Text("songwriter_name", &TrackItem::songwriterName),
    Text("studio_name", &TrackItem::studioName),
    Text("subcat_name", &TrackItem::subcatName),
    Text("title", &TrackItem::title),
};

} // namespace

CTrackRowReader::CTrackRowReader(CDatabase &db)
    : m_db(db),
      m_strSql(CTrackRecord().GetBaseQuery()
               + QStringLiteral(" WHERE tracks.music_id = ? ORDER BY tracks.tracknumber ASC"))
{
}

bool CTrackRowReader::GetTracks(qint32 musicId, CTrackArray &tracks)
{
    tracks.clear();
    CStatement stmt = m_db.Prepare(m_strSql);
    if (!stmt.IsValid() || !stmt.BindInt(1, musicId))
        return false;
    while (stmt.Next()) {
        // Items without tracks leave this unresolved, so the lookup waits for the first item that
        // has a row.
        if (m_columns.isEmpty()) {
            for (const Field &field : kFields) {
                const int column = stmt.ColumnIndex(QLatin1String(field.column));
                m_columns << column;
                // A missing column still gets a kind, as a placeholder that keeps both lists
                // aligned; ReadTrack skips it.
                m_kinds << (column < 0 ? FieldKind::Text : CDatabaseEx::KindOfDeclType(stmt.ColumnDeclType(column)));
            }
        }
        tracks.append(TrackItem());
        ReadTrack(stmt, tracks.last());
    }
    // Next also ends the loop on an error, so on false the list may hold the rows read before it.
    return !stmt.Failed();
}

void CTrackRowReader::ReadTrack(const CStatement &stmt, TrackItem &track) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        const Field &field = kFields[i];
        const int column = m_columns.at(i);
        // The member keeps the value a new TrackItem gives it.
        if (column < 0)
            continue;
        if (field.text)
            track.*field.text = CDatabaseEx::ColumnToText(stmt, column, m_kinds.at(i));
        else
            track.*field.number = stmt.ColumnIsInteger(column) ? qint32(stmt.ColumnInt(column)) : -1;
    }
}
