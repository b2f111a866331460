#include "XmlExport.h"

#include "ItemXml.h"
#include "PartWorker.h"
#include "XmlOutput.h"
#include "settings/ProgramInfo.h"
#include "storage/ItemRowReader.h"
#include "storage/LookupNames.h"
#include "storage/MusicRecord.h"
#include "storage/ReadTransaction.h"
#include "storage/TrackRuns.h"
#include "storage/TrackTableRows.h"
#include "support/MessageSink.h"
#include "support/OrderedParts.h"

#include <optional>
#include <vector>

namespace {

// Items a part of the document: a few megabytes each, made by a worker while others are written.
constexpr int kPartSize = 250;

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

} // namespace

bool ListedItemIds(CDatabase &db, const ItemFilter &filter, const QString &order, bool recycle, QVector<qint32> &ids)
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

namespace {

// What every part of the document is made from, fixed before the first part is made.
struct ExportInput
{
    QVector<qint32> ids;               // in the list's order
    CLookupNames itemNames;            // as they are, for the items
    CLookupNames trackNames;           // in the document's form, for the tracks
    QVector<const CLookupNames::Table *> trackNamesByColumn;
    CTrackRuns trackRuns;
    bool hasTrackRuns = false; // only for a list of many items
    QString imageDir;
};

// Makes the CD elements of parts of the document from one connection: each item by its id
// from its own table, its tracks from theirs, the names from memory.
class CPartMaker final
{
public:
    CPartMaker(CDatabase &db, const ExportInput &input)
        : CPartMaker(db, db, input)
    {
    }
    CPartMaker(CDatabase &itemsDb, CDatabase &tracksDb, const ExportInput &input)
        : m_input(input)
        , m_items(itemsDb.Prepare(QStringLiteral("SELECT music.* FROM music WHERE music.music_id = ?")))
        , m_reader(m_items, CItemRowReader::Dates::AsStoredUtc, &input.itemNames)
        , m_tracks(tracksDb, input.hasTrackRuns ? &input.trackRuns : nullptr)
    {
        if (!m_items.IsValid())
            CALYX_REPORT_DAO_ERROR(itemsDb.ErrorText());
    }
    bool IsValid() const { return m_items.IsValid() && m_reader.IsValid(); }

    bool Make(int part, QByteArray &elements)
    {
        CXmlOutput xml;
        // Parts are alike in size: room for one more than the last needed, made at once.
        xml.OpenFragment(m_nPartBytes + m_nPartBytes / 8);
        const qsizetype end = std::min(m_input.ids.size(), qsizetype(part + 1) * kPartSize);
        for (qsizetype i = qsizetype(part) * kPartSize; i < end; ++i) {
            if (!Write(xml, m_input.ids.at(i)))
                return false;
        }
        elements = xml.TakeFragment();
        m_nPartBytes = elements.size();
        return true;
    }

private:
    bool Write(CXmlOutput &xml, qint32 id)
    {
        const ItemById read = ReadItemById(m_items, m_reader, id, m_item);
        if (read != ItemById::Found)
            return read == ItemById::Gone;
        // Tracks are written as they are read; a read that fails part way fails the export
        // rather than leaving a file with an item cut short.
        const auto writeTracks = [this, id](CXmlOutput &out) {
            return m_tracks.ForEachTrack(id, [&out, this](const CStatement &row) {
                return WriteTrackXml(out, TrackRowFields(row, m_input.trackNamesByColumn));
            });
        };
        return xml.StartElement("CD") && WriteItemXml(xml, m_item, m_input.imageDir, writeTracks) && xml.EndElement();
    }

    const ExportInput &m_input;
    CStatement m_items;
    CItemRowReader m_reader;
    CTrackTableRows m_tracks;
    MusicItem m_item;
    qsizetype m_nPartBytes = 0;
};

// The maker on the calling thread. With connections of its own, the items are read on one and
// the tracks on another: the list's order comes back to each page of items again and again, and
// the tracks, each read once, would push those pages out of a cache the two shared. The caller's
// connection keeps its settings. On the caller's connection when the others cannot be opened.
PartMaker CallingThreadMaker(CDatabase &db, const ExportInput &input, bool ownConnections)
{
    // The item pages of some 100,000 items; the upper levels of a tracks table of ten times that.
    constexpr int kItemPagesMb = 48;
    constexpr int kTrackPagesMb = 16;
    struct Reading
    {
        std::unique_ptr<CReadingConnection> items, tracks;
        std::optional<CPartMaker> maker;
    };
    auto reading = std::make_shared<Reading>();
    if (ownConnections) {
        reading->items = CReadingConnection::Open(db, nullptr);
        reading->tracks = CReadingConnection::Open(db, nullptr);
    }
    if (reading->items && reading->tracks) {
        reading->items->Db().KeepPagesDecrypted(kItemPagesMb);
        reading->tracks->Db().KeepPagesDecrypted(kTrackPagesMb);
        reading->maker.emplace(reading->items->Db(), reading->tracks->Db(), input);
    } else {
        reading->items.reset();
        reading->tracks.reset();
        reading->maker.emplace(db, input);
    }
    if (!reading->maker->IsValid())
        return PartMaker();
    return [reading](int part, QByteArray &elements) { return reading->maker->Make(part, elements); };
}

} // namespace

bool ExportXml(CDatabase *db, const ItemFilter &filter, const QString &order, bool recycle, const QString &path,
               const QString &stylesheetHref, const ExportProgress &progress)
{
    if (!db)
        return false;
    // Changes of a transaction the caller has open are its connection's alone: no other
    // connection could read them.
    const bool ownTransaction = db->InTransaction();
    // Held to the end: the workers' connections read under it.
    const CReadTransaction snapshot(*db);
    ExportInput input;
    if (!ListedItemIds(*db, filter, order, recycle, input.ids))
        return false;
    const qint64 total = input.ids.size();
    if (progress && !progress(0, total))
        return false;
    if (!input.itemNames.Load(*db) || !input.trackNames.Load(*db, &CXmlOutput::EscapedUtf8))
        return false;
    input.hasTrackRuns = CTrackRuns::PaysFor(*db, total);
    if (input.hasTrackRuns && !input.trackRuns.Load(*db))
        return false;
    for (const CTrackTableRows::Field &field : CTrackTableRows::Fields())
        input.trackNamesByColumn << (field.lookup ? &input.trackNames.Of(*field.lookup) : nullptr);
    input.imageDir = CProgramInfo().GetImageDir();
    CXmlOutput xml;
    if (!xml.Open(path, stylesheetHref, "CDS"))
        return false;

    // Only a rollback journal makes the workers' connections read the state this one reads.
    const bool oneState = db->UsesRollbackJournal();
    Q_ASSERT(oneState);
    const int workers = ownTransaction || !oneState ? 0 : PartWorkerCount(total);
    std::vector<CKeptMessages> messages(size_t(std::max(workers, 1)));
    const auto start = [&](int worker) -> PartMaker {
        if (workers == 0)
            return CallingThreadMaker(*db, input, !ownTransaction && oneState && PaysForConnections(total));
        return StartPartWorker<CPartMaker>(*db, messages[size_t(worker)], input);
    };
    const auto take = [&](int part, const QByteArray &elements) {
        const qint64 done = std::min(total, qint64(part + 1) * kPartSize);
        return xml.AppendFormatted(elements) && (!progress || progress(done, total));
    };
    const int parts = int((total + kPartSize - 1) / kPartSize);
    const bool made = MakePartsInOrder(parts, workers, start, take);
    for (const CKeptMessages &kept : messages)
        kept.ShowTo(MessageSink());
    return made && xml.Commit();
}
