#include "XmlExport.h"

#include "ItemRowReader.h"
#include "ItemXml.h"
#include "TrackRowReader.h"
#include "XmlOutput.h"
#include "settings/ProgramInfo.h"
#include "storage/MusicRecord.h"

namespace {

constexpr qint64 kProgressStep = 200;

CStatement PrepareBound(CDatabase &db, const QString &sql, const QVector<QVariant> &values)
{
    CStatement stmt = db.Prepare(sql);
    for (int i = 0; stmt.IsValid() && i < values.size(); ++i)
        stmt.BindValue(i + 1, values.at(i));
    return stmt;
}

qint64 CountRows(CDatabase &db, const ItemQuery &query)
{
    CStatement stmt = PrepareBound(db, QStringLiteral("SELECT COUNT(*) FROM (%1)").arg(query.sql), query.values);
    return stmt.IsValid() && stmt.Next() ? stmt.ColumnInt(0) : -1;
}

} // namespace

bool ExportXml(CDatabase *db, const ItemFilter &filter, const QString &order, bool recycle, const QString &path,
               const QString &stylesheetHref, const ExportProgress &progress)
{
    if (!db)
        return false;
    ItemQuery query;
    if (!CDatabaseEx::BuildItemQuery(query, CMusicRecord().GetBaseQuery(), order, recycle, filter))
        return false;
    const qint64 total = progress ? CountRows(*db, query) : -1;
    if (progress && !progress(0, total))
        return false;

    CStatement items = PrepareBound(*db, query.sql, query.values);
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
    CTrackArray tracks;
    qint64 done = 0;
    while (items.Next()) {
        reader.ReadItem(items, item);
        // An item whose tracks cannot be read is left out, as it would be by a per-item load.
        if (trackReader.GetTracks(reader.ReadId(items), tracks)) {
            if (!xml.StartElement("CD") || !WriteItemXml(xml, item, tracks, imageDir) || !xml.EndElement())
                return false;
        }
        if (progress && ++done % kProgressStep == 0 && !progress(done, total))
            return false;
    }
    if (items.Failed()) {
        CALYX_REPORT_DAO_ERROR(items.ErrorText());
        return false;
    }
    if (progress && !progress(done, total))
        return false;
    return xml.Commit();
}
