/*
 * Fills TrackItem objects from the rows of a track query, using a table that pairs result column
 * names with members. Resolve() finds the position and kind of each column, and Read() then copies
 * a row by walking the table and those positions in step. AppendTracks() resolves on the first row
 * it meets and keeps the result for later rows and calls, while ReadRow() resolves each time
 * because it may be given any statement.
 */
#include "TrackRowReader.h"

#include "storage/DatabaseEx.h"
#include "storage/TrackRecord.h"

namespace {

// A track's fields by result column, in the order the track record reads them: a text rendered
// as the lists render it, or an integer that is -1 when the value is not one.
struct Field
{
    const char *column;
    // Exactly one of text and number is set; Read() tests text to choose between them.
    QString TrackItem::*text;
    qint32 TrackItem::*number;
};

constexpr Field Text(const char *column, QString TrackItem::*member) { return {column, member, nullptr}; }
constexpr Field Long(const char *column, qint32 TrackItem::*member) { return {column, nullptr, member}; }

// The position in this table is also the index into Columns, so both must run in the same order. A
// new track column needs an entry here and a place in the base query.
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

QString TextAt(const CStatement &stmt, const CTrackRowReader::Columns &columns, int field)
{
    const int column = columns.index.at(field);
    return column < 0 ? QString() : CDatabaseEx::ColumnToText(stmt, column, columns.kind.at(field));
}

qint32 NumberAt(const CStatement &stmt, const CTrackRowReader::Columns &columns, int field)
{
    const int column = columns.index.at(field);
    // A missing column, NULL, a real or a stored text all give -1, and this replaces the member's
    // default: a NULL year becomes -1, not 1900.
    return column < 0 || !stmt.ColumnIsInteger(column) ? -1 : qint32(stmt.ColumnInt(column));
}

} // namespace

CTrackRowReader::CTrackRowReader(CDatabase &db)
    : m_db(db),
      m_strSql(CTrackRecord().GetBaseQuery()
               + QStringLiteral(" WHERE tracks.music_id = ? ORDER BY tracks.tracknumber ASC"))
{
}

bool CTrackRowReader::AppendTracks(qint32 musicId, CTrackArray &tracks)
{
    CStatement stmt = m_db.Prepare(m_strSql);
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(m_db.ErrorText());
        return false;
    }
    stmt.BindInt(1, musicId);
    while (stmt.Next()) {
        // Stays empty until a first row arrives. Keeping it across calls is valid because m_strSql
        // is the same for each item.
        if (m_columns.index.isEmpty())
            m_columns = Resolve(stmt);
        tracks.append(TrackItem());
        Read(stmt, m_columns, tracks.last());
    }
    // Next() also returns false on an error, so the two ends are told apart here. Tracks read
    // before a failure stay in the array.
    if (!stmt.Failed())
        return true;
    CALYX_REPORT_DAO_ERROR(m_db.ErrorText());
    return false;
}

void CTrackRowReader::ReadRow(const CStatement &stmt, TrackItem &track)
{
    Read(stmt, Resolve(stmt), track);
}

CTrackRowReader::Columns CTrackRowReader::Resolve(const CStatement &stmt)
{
    Columns columns;
    for (const Field &field : kFields) {
        const int column = stmt.ColumnIndex(QLatin1String(field.column));
        columns.index << column;
        // An absent column still gets an entry, so that both lists stay as long as kFields. Its
        // Text kind is only a filler: TextAt() and NumberAt() test the position first.
        columns.kind << (column < 0 ? FieldKind::Text : CDatabaseEx::KindOfDeclType(stmt.ColumnDeclType(column)));
    }
    return columns;
}

void CTrackRowReader::Read(const CStatement &stmt, const Columns &columns, TrackItem &track)
{
    for (int i = 0; i < columns.index.size(); ++i) {
        const Field &field = kFields[i];
        if (field.text)
            track.*field.text = TextAt(stmt, columns, i);
        else
            track.*field.number = NumberAt(stmt, columns, i);
    }
}
