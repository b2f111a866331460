/*
 * Turns one catalog item into a page: the item and its tracks are read, shortened in memory,
 * written as an XML file and handed to the transformer. BuildDetailDocument does everything up to
 * the file and reports a failure as an empty path, which RenderItemPage answers with a blank page
 * instead of an error. The shorter overload fills in the stylesheet, the path and the transformer.
 */
#include "DetailDocument.h"

#include "ItemXml.h"
#include "XmlOutput.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"
#include "storage/MusicRecord.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The item exists and its deleted flag matches the folder on display.
bool IsInScope(CDatabase &db, qint32 id, bool recycle)
{
    CStatement stmt = db.Prepare(QStringLiteral("SELECT deleted FROM music WHERE music_id = ?"));
    // A failed prepare or bind counts as out of scope, just like an id without a row.
    if (!stmt.IsValid() || !stmt.BindInt(1, id) || !stmt.Next())
        return false;
    return (stmt.ColumnInt(0) != 0) == recycle;
}

// A value longer than this is not read on screen anyway, and laying it out would keep the pane
// (and the window) busy for minutes; the catalog, the export and the editor keep it whole.
constexpr qsizetype kShownLength = 10000;

void Shorten(QString &text)
{
    if (text.size() <= kShownLength)
        return;
    qsizetype keep = kShownLength;
    // Cutting inside a surrogate pair would leave half a character. If the unit at index 9999 is a
    // high surrogate, 9999 units are kept, otherwise 10000; the ellipsis comes on top.
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    text.truncate(keep);
    text += QChar(0x2026);
}

// File paths stay whole: a shortened one would name another file.
void ShortenForDisplay(MusicItem &item, CTrackArray &tracks)
{
    for (QString *text : {&item.personName, &item.title, &item.artistName, &item.typeName, &item.genreName,
                          &item.subcatName, &item.value, &item.purchasedFromName, &item.length, &item.contents,
                          &item.notes, &item.locationName, &item.conditionName, &item.purchasePrice,
                          &item.languageName, &item.countryName, &item.url, &item.labelName, &item.labelNumber,
                          &item.studioName, &item.producerName, &item.engineerName, &item.tourName,
                          &item.conductorName, &item.orchestraName, &item.freedbId})
        Shorten(*text);
    for (TrackItem &track : tracks) {
        for (QString *text : {&track.title, &track.artistName, &track.genreName, &track.subcatName, &track.length,
                              &track.notes, &track.languageName, &track.countryName, &track.labelName,
                              &track.labelNumber, &track.studioName, &track.producerName, &track.engineerName,
                              &track.songwriterName, &track.conductorName, &track.orchestraName, &track.lyrics})
            Shorten(*text);
    }
}

} // namespace

QString BuildDetailDocument(CDatabase *db, qint32 id, bool recycle, const QString &stylesheetPath,
                            const QString &xmlPath)
{
    if (!db || id < 0 || !IsInScope(*db, id, recycle))
        return QString();
    MusicItem item;
    CTrackArray tracks;
    // Loading can fail with an error or succeed with false; both mean there is nothing to show.
    // Value is asked only once IsOk holds.
    const CResult<bool> loaded = CMusicRecord().LoadItemWithTracks(db, id, item, tracks);
    if (!loaded.IsOk() || !loaded.Value())
        return QString();
    // Only these local copies are shortened, so it must happen after loading and before writing.
    ShortenForDisplay(item, tracks);

    QDir().mkpath(QFileInfo(xmlPath).absolutePath());
    CXmlOutput xml;
    // The chain stops at the first step that fails, so Commit is reached only when the whole
    // document has been written.
    const bool written = xml.Open(xmlPath, StylesheetHref(stylesheetPath), "CDS") && xml.StartElement("CD")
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
