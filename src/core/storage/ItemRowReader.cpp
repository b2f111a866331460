/*
 * Maps the columns of a prepared statement to the members of MusicItem and copies rows across. The
 * constructor walks MusicItemFields() once and stores a column index, a kind and an optional name
 * table for each field; ReadItem then walks the same list by position, so the three vectors and
 * the field list must stay in step. A reader fits only the statement it was built from, and
 * IsValid has to be checked before rows are read, because a missing column is kept as index -1.
 */
#include "ItemRowReader.h"

#include "storage/CatalogDate.h"
#include "storage/DatabaseEx.h"

namespace {

using Field = MusicItemField;

// Each helper sets the one member pointer that belongs to its kind and leaves the other two null.
// ReadItem picks the pointer by kind alone, so a mismatch would dereference a null member pointer.
constexpr Field Text(const char *column, QString MusicItem::*member) { return {column, Field::Text, member, nullptr, nullptr}; }
constexpr Field Long(const char *column, qint32 MusicItem::*member) { return {column, Field::Long, nullptr, member, nullptr}; }
constexpr Field Date(const char *column, QDateTime MusicItem::*member) { return {column, Field::Date, nullptr, nullptr, member}; }

} // namespace

const QVector<MusicItemField> &MusicItemFields()
{
    // Built on the first call and shared from then on. A new field needs only a line here,
    // provided the statements that are read return its column.
    static const QVector<MusicItemField> fields = {
    Text("artist_name", &MusicItem::artistName),
    Text("title", &MusicItem::title),
    Long("number", &MusicItem::number),
    Text("type_name", &MusicItem::typeName),
    Long("year", &MusicItem::year),
    Text("cat_name", &MusicItem::genreName),
    Text("subcat_name", &MusicItem::subcatName),
    Text("value", &MusicItem::value),
    Text("length", &MusicItem::length),
    Text("person_name", &MusicItem::personName),
    Text("purchasedfrom_name", &MusicItem::purchasedFromName),
    Date("purchasedate", &MusicItem::purchaseDate),
    Text("contents", &MusicItem::contents),
    Text("notes", &MusicItem::notes),
    Text("frontimage", &MusicItem::frontImage),
    Text("backimage", &MusicItem::backImage),
    Date("loandate", &MusicItem::loanDate),
    Date("returndate", &MusicItem::returnDate),
    Text("location_name", &MusicItem::locationName),
    Long("grade", &MusicItem::grade),
    Long("incollection", &MusicItem::inCollection),
    Text("condition_name", &MusicItem::conditionName),
    Text("purchaseprice", &MusicItem::purchasePrice),
    Text("language_name", &MusicItem::languageName),
    Text("country_name", &MusicItem::countryName),
    Text("url", &MusicItem::url),
    Text("label_name", &MusicItem::labelName),
    Text("labelnumber", &MusicItem::labelNumber),
    Text("studio_name", &MusicItem::studioName),
    Text("producer_name", &MusicItem::producerName),
    Long("ad", &MusicItem::ad),
    Text("engineer_name", &MusicItem::engineerName),
    Date("recordingdate", &MusicItem::recordingDate),
    Text("tourname", &MusicItem::tourName),
    Text("conductor_name", &MusicItem::conductorName),
    Text("orchestra_name", &MusicItem::orchestraName),
    Text("freedbid", &MusicItem::freedbId),
    Text("barcode", &MusicItem::barcode),
    Text("mbid", &MusicItem::mbid),
    };
    return fields;
}

namespace {

// The lookup whose name column this is, or null.
const LookupTable *LookupNamed(const char *column)
{
    for (const LookupTable *table : Lookups::All) {
        // Compares the characters, since equal names in two tables of literals need not share an
        // address.
        if (qstrcmp(table->nameColumn, column) == 0)
            return table;
    }
    return nullptr;
}

} // namespace

// With names, `artist_name` is read through `artist_id`, and the reader keeps a pointer to that
// table inside names. names must therefore outlive the reader and not be loaded again while it is
// in use, as Load clears the tables.
CItemRowReader::CItemRowReader(const CStatement &stmt, Dates dates, const CLookupNames *names)
    : m_dates(dates)
{
    m_bValid = true;
    for (const MusicItemField &field : MusicItemFields()) {
        const LookupTable *lookup = names ? LookupNamed(field.column) : nullptr;
        m_lookups << (lookup ? &names->Of(*lookup) : nullptr);
        const int column = stmt.ColumnIndex(QLatin1String(lookup ? lookup->idColumn : field.column));
        // One missing column makes the reader invalid for good, but the loop still appends an
        // entry for it so that later fields keep their positions.
        m_bValid = m_bValid && column >= 0;
        m_columns << column;
        m_kinds << (column < 0 ? FieldKind::Text : CDatabaseEx::KindOfDeclType(stmt.ColumnDeclType(column)));
    }
    m_nIdColumn = stmt.ColumnIndex(QStringLiteral("music_id"));
    m_bValid = m_bValid && m_nIdColumn >= 0;
}

// Gives -1 when the id is not an integer, such as a null.
qint32 CItemRowReader::ReadId(const CStatement &stmt) const
{
    return stmt.ColumnIsInteger(m_nIdColumn) ? qint32(stmt.ColumnInt(m_nIdColumn)) : -1;
}

void CItemRowReader::ReadItem(const CStatement &stmt, MusicItem &item) const
{
    for (int i = 0; i < m_columns.size(); ++i) {
        const MusicItemField &field = MusicItemFields().at(i);
        const int column = m_columns.at(i);
        switch (field.kind) {
        case MusicItemField::Text:
            // The names are decoded as UTF-8 here, so they must have been loaded in a form that is
            // still UTF-8. A null id and an id without a name both give an empty text.
            if (const CLookupNames::Table *names = m_lookups.at(i))
                item.*field.text = stmt.ColumnIsInteger(column) ? QString::fromUtf8(names->Name(stmt.ColumnInt(column)))
                                                                 : QString();
            else
                item.*field.text = CDatabaseEx::ColumnToText(stmt, column, m_kinds.at(i));
            break;
        case MusicItemField::Long:
            // A value that is not stored as an integer counts as missing too, not only a null.
            item.*field.number = stmt.ColumnIsInteger(column) ? qint32(stmt.ColumnInt(column)) : -1;
            break;
        case MusicItemField::Date:
            if (stmt.ColumnIsNull(column))
                item.*field.date = CatalogDate::Zero();
            else if (m_dates == Dates::AsStoredUtc)
                item.*field.date = CatalogDate::FromStorageAsUtc(stmt.ColumnText(column));
            else
                item.*field.date = CatalogDate::FromStorage(stmt.ColumnText(column));
            break;
        }
    }
}

// stmt must be the statement the reader was built from. item is written only when the row is
// found; otherwise it keeps its old content.
ItemById ReadItemById(CStatement &stmt, const CItemRowReader &reader, qint32 id, MusicItem &item)
{
    // The statement is reused from call to call, and SQLite refuses to bind to one that is still
    // in the middle of a run.
    stmt.Reset();
    stmt.BindInt(1, id);
    if (stmt.Next()) {
        reader.ReadItem(stmt, item);
        return ItemById::Found;
    }
    // Next gives false both at the end of the rows and on an error; only Failed tells a removed
    // item from a query that broke.
    if (!stmt.Failed())
        return ItemById::Gone;
    CALYX_REPORT_DAO_ERROR(stmt.ErrorText());
    return ItemById::Failed;
}
