#include "XmlExport.h"

#include "ItemXml.h"
#include "XmlOutput.h"
#include "settings/ProgramInfo.h"
#include "storage/ItemRowReader.h"
#include "storage/LookupNames.h"
#include "storage/MusicRecord.h"
#include "storage/ReadTransaction.h"
#include "storage/TrackTableRows.h"

namespace {

constexpr qint64 kProgressStep = 200;

// A track's fields straight from the current row of the tracks table: stored texts go to the
// document as the engine's UTF-8 bytes, with no string made for them, and lookup names as the
// document's bytes kept for each value.
class TrackRowFields final
{
public:
    TrackRowFields(const CStatement &row, const QVector<const CLookupNames::Table *> &names)
        : m_row(row), m_names(names)
    {
    }
    bool Text(CXmlOutput &xml, const char *name, QString TrackItem::*member) const
    {
        const int column = ColumnOf(member);
        if (column < 0)
            return xml.AppendTextElement(name, QString());
        if (const CLookupNames::Table *names = m_names.at(column)) {
            static const QByteArray kNone;
            return xml.AppendEscapedElement(name, m_row.ColumnIsInteger(column) ? names->Name(m_row.ColumnInt(column))
                                                                                : kNone);
        }
        int length = 0;
        const char *text = m_row.ColumnUtf8(column, &length);
        return xml.AppendUtf8Element(name, text ? text : "", length);
    }
    bool Number(CXmlOutput &xml, const char *name, qint32 TrackItem::*member) const
    {
        const int column = ColumnOf(member);
        return xml.AppendNumberElement(name, column >= 0 && m_row.ColumnIsInteger(column)
                                                 ? qint32(m_row.ColumnInt(column)) : -1);
    }

private:
    // The fields come in the order of the table's columns, so the next column is nearly always
    // the one asked for.
    template <class Member>
    int ColumnOf(Member member) const
    {
        const QVector<CTrackTableRows::Field> &fields = CTrackTableRows::Fields();
        for (int tried = 0; tried < fields.size(); ++tried, m_next = (m_next + 1) % int(fields.size())) {
            if (Matches(fields.at(m_next), member))
                return m_next++;
        }
        return -1;
    }
    static bool Matches(const CTrackTableRows::Field &field, QString TrackItem::*member) { return field.text == member; }
    static bool Matches(const CTrackTableRows::Field &field, qint32 TrackItem::*member) { return field.number == member; }

    const CStatement &m_row;
    const QVector<const CLookupNames::Table *> &m_names; // per column; null for a column that is no lookup
    mutable int m_next = 0;
};

CStatement PrepareBound(CDatabase &db, const QString &sql, const QVector<QVariant> &values)
{
    CStatement stmt = db.Prepare(sql);
    for (int i = 0; stmt.IsValid() && i < values.size(); ++i)
        stmt.BindValue(i + 1, values.at(i));
    return stmt;
}

// The ids of the listed items in the list's order. Only the order's and the filter's columns
// are sorted, so a whole catalog's rows never sit in the engine's sorter at once.
bool ListedIds(CDatabase &db, const ItemFilter &filter, const QString &order, bool recycle, QVector<qint32> &ids)
{
    const CMusicRecord record;
    ItemQuery query;
    if (!CDatabaseEx::BuildItemQuery(query, record.GetListQuery({}, order, filter), order, recycle, filter))
        return false;
    CStatement stmt = PrepareBound(db, query.sql, query.values);
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db.ErrorText());
        return false;
    }
    while (stmt.Next())
        ids.append(qint32(stmt.ColumnInt(0)));
    if (stmt.Failed()) {
        CALYX_REPORT_DAO_ERROR(stmt.ErrorText());
        return false;
    }
    return true;
}

} // namespace

bool ExportXml(CDatabase *db, const ItemFilter &filter, const QString &order, bool recycle, const QString &path,
               const QString &stylesheetHref, const ExportProgress &progress)
{
    if (!db)
        return false;
    const CReadTransaction snapshot(*db);
    QVector<qint32> ids;
    if (!ListedIds(*db, filter, order, recycle, ids))
        return false;
    const qint64 total = ids.size();
    if (progress && !progress(0, total))
        return false;

    // The lookup names, read once: as they are for the items, as the document's bytes for the tracks.
    CLookupNames itemNames, lookupNames;
    if (!itemNames.Load(*db) || !lookupNames.Load(*db, &CXmlOutput::EscapedUtf8))
        return false;
    // Each item by its id from its own table, the names from memory.
    CStatement items = db->Prepare(QStringLiteral("SELECT music.* FROM music WHERE music.music_id = ?"));
    if (!items.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    const CItemRowReader reader(items, CItemRowReader::Dates::AsStoredUtc, &itemNames);
    if (!reader.IsValid())
        return false;
    CXmlOutput xml;
    if (!xml.Open(path, stylesheetHref, "CDS"))
        return false;

    QVector<const CLookupNames::Table *> trackNames;
    for (const CTrackTableRows::Field &field : CTrackTableRows::Fields())
        trackNames << (field.lookup ? &lookupNames.Of(*field.lookup) : nullptr);

    const QString imageDir = CProgramInfo().GetImageDir();
    CTrackTableRows trackRows(*db);
    MusicItem item;
    qint64 done = 0;
    for (const qint32 id : std::as_const(ids)) {
        items.Reset();
        items.BindInt(1, id);
        if (!items.Next()) {
            if (items.Failed()) {
                CALYX_REPORT_DAO_ERROR(items.ErrorText());
                return false;
            }
            continue;
        }
        reader.ReadItem(items, item);
        // Tracks are written as they are read; a read that fails part way fails the export
        // rather than leaving a file with an item cut short.
        const auto writeTracks = [&trackRows, &trackNames, id](CXmlOutput &out) {
            return trackRows.ForEachTrack(id, [&out, &trackNames](const CStatement &row) {
                return WriteTrackXml(out, TrackRowFields(row, trackNames));
            });
        };
        if (!xml.StartElement("CD") || !WriteItemXml(xml, item, imageDir, writeTracks) || !xml.EndElement())
            return false;
        if (progress && ++done % kProgressStep == 0 && !progress(done, total))
            return false;
    }
    if (progress && !progress(done, total))
        return false;
    return xml.Commit();
}
