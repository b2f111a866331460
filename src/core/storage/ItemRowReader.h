#pragma once

#include "storage/ItemColumns.h"
#include "storage/LookupNames.h"
#include "storage/MusicItem.h"

#include <QVector>

class CStatement;

// Every field of an item with its result column in the item query, in the order LoadItem reads
// them: the one mapping between the query and MusicItem.
struct MusicItemField
{
    enum Kind { Text, Long, Date };
    const char *column;
    Kind kind;
    QString MusicItem::*text;
    qint32 MusicItem::*number;
    QDateTime MusicItem::*date;
};
const QVector<MusicItemField> &MusicItemFields();

// Reads rows of the item query into items: LoadItem for one item, the export for a whole list.
// The result columns are looked up once per statement, not once per field and row. Texts read
// as the list renders them (value and purchase price with two decimals), integers -1 when
// null, dates the zero date when null.
class CItemRowReader final
{
public:
    // Local: dates as local date-times, for editing. AsStoredUtc: the stored day and time in UTC,
    // sparing a time-zone lookup per date, for output that shows only the day.
    enum class Dates { Local, AsStoredUtc };
    // With names, the statement is over the music table itself: each lookup's name comes from
    // names by the row's id column (`artist_id` for `artist_name`), as the item query's join
    // would give it.
    explicit CItemRowReader(const CStatement &stmt, Dates dates = Dates::Local, const CLookupNames *names = nullptr);

    // False when the statement lacks a column of the item query.
    bool IsValid() const { return m_bValid; }
    qint32 ReadId(const CStatement &stmt) const;
    void ReadItem(const CStatement &stmt, MusicItem &item) const;

private:
    QVector<int> m_columns; // one index per field, in the order ReadItem reads them
    QVector<FieldKind> m_kinds; // the declared kind of each of those columns
    QVector<const CLookupNames::Table *> m_lookups; // per field: where its name comes from, or null
    int m_nIdColumn = -1;
    Dates m_dates = Dates::Local;
    bool m_bValid = false;
};

// What reading an item by its id gave.
enum class ItemById { Found, Gone, Failed };
// Reads the item with this id through stmt (over `SELECT music.* FROM music WHERE
// music.music_id = ?`, bound afresh): Gone when no row has the id (removed since a list was
// read), Failed (reported) when the engine refuses.
ItemById ReadItemById(CStatement &stmt, const CItemRowReader &reader, qint32 id, MusicItem &item);
