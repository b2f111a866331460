#include "DetailDocument.h"

#include "ItemXml.h"
#include "XmlOutput.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"
#include "storage/MusicRecord.h"
#include "storage/TrackRecord.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The item exists and its deleted flag matches the folder on display.
bool IsInScope(CDatabase &db, qint32 id, bool recycle)
{
    CStatement stmt = db.Prepare(QStringLiteral("SELECT deleted FROM music WHERE music_id = ?"));
    if (!stmt.IsValid() || !stmt.BindInt(1, id) || !stmt.Next())
        return false;
    return (stmt.ColumnInt(0) != 0) == recycle;
}

} // namespace

QString BuildDetailDocument(CDatabase *db, qint32 id, bool recycle, const QString &stylesheetPath,
                            const QString &xmlPath)
{
    if (!db || id < 0 || !IsInScope(*db, id, recycle))
        return QString();
    MusicItem item;
    if (!CMusicRecord().LoadItem(db, id, item))
        return QString();
    CTrackArray tracks;
    if (!CTrackRecord().GetTracks(db, id, tracks))
        return QString();

    QDir().mkpath(QFileInfo(xmlPath).absolutePath());
    CXmlOutput xml;
    const bool written = xml.Open(xmlPath, stylesheetPath, "CDS") && xml.StartElement("CD")
        && WriteItemXml(xml, item, tracks, CProgramInfo().GetImageDir()) && xml.EndElement() && xml.Commit();
    return written ? xmlPath : QString();
}

XslResult RenderItemPage(CDatabase *db, qint32 id, bool recycle, const QString &stylesheetPath,
                         CXslTransformer &transformer)
{
    const QString path = BuildDetailDocument(db, id, recycle, stylesheetPath, CProgramInfo().GetDetailXmlPath());
    if (path.isEmpty()) {
        XslResult blank;
        blank.ok = true;
        return blank;
    }
    return transformer.TransformFile(path, stylesheetPath);
}

XslResult RenderItemPage(CDatabase *db, qint32 id, bool recycle)
{
    return RenderItemPage(db, id, recycle, CSettings().ItemDetailView(), CXslTransformer::Shared());
}
