#include "XmlExport.h"

#include "ItemXml.h"
#include "XmlOutput.h"
#include "settings/ProgramInfo.h"
#include "storage/ItemRowReader.h"
#include "storage/MusicRecord.h"
#include "storage/TrackRowReader.h"

namespace {

constexpr qint64 kProgressStep = 200;

// A track's fields straight from the current row of the track query: stored texts go to the
// document as the engine's UTF-8 bytes, with no string made for them.
struct TrackRowFields
{
    const CTrackRowReader::Row &row;
    bool Text(CXmlOutput &xml, const char *name, QString TrackItem::*member) const
    {
        const char *text = nullptr;
        int length = 0;
        return row.StoredUtf8(member, &text, &length) ? xml.AppendUtf8Element(name, text, length)
                                                       : xml.AppendTextElement(name, row.Text(member));
    }
    bool Number(CXmlOutput &xml, const char *name, qint32 TrackItem::*member) const
    {
        return xml.AppendNumberElement(name, row.Number(member));
    }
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
    QVector<qint32> ids;
    if (!ListedIds(*db, filter, order, recycle, ids))
        return false;
    const qint64 total = ids.size();
    if (progress && !progress(0, total))
        return false;

    // Each item by its id, through the item query with every column.
    CStatement items = db->Prepare(CMusicRecord().GetBaseQuery() + QStringLiteral(" WHERE music.music_id = ?"));
    if (!items.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    const CItemRowReader reader(items);
    if (!reader.IsValid())
        return false;
    CXmlOutput xml;
    if (!xml.Open(path, stylesheetHref, "CDS"))
        return false;

    const QString imageDir = CProgramInfo().GetImageDir();
    CTrackRowReader trackReader(*db);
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
        const auto writeTracks = [&trackReader, id](CXmlOutput &out) {
            return trackReader.ForEachTrack(id, [&out](const CTrackRowReader::Row &row) {
                return WriteTrackXml(out, TrackRowFields{row});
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
