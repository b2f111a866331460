// Any text a user or a server can type survives the catalog and the XML export unchanged:
// characters beyond the basic plane, combining marks, right-to-left text, control characters,
// quotes and SQL-looking text, and very long values.
#include "TempCatalog.h"

#include "output/XmlExport.h"
#include "storage/MusicRecord.h"
#include "storage/TrackRecord.h"

#include <QFile>
#include <QMap>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

// Pairs an export element with the member it is written from, so one table drives the filling of
// an item, the check after loading and the check of the XML. A text field added to the table is
// covered by all three.
struct ItemText
{
    const char *element; // the XML export's element
    QString MusicItem::*field;
};

// Value and purchase price are numbers in the catalog, so they are not free text.
const ItemText kItemTexts[] = {
    {"TITLE", &MusicItem::title}, {"ARTIST", &MusicItem::artistName}, {"MEDIATYPE", &MusicItem::typeName},
    {"GENRE", &MusicItem::genreName}, {"SUBCATEGORY", &MusicItem::subcatName},
    {"ONLOANTO", &MusicItem::personName}, {"PURCHASEDFROM", &MusicItem::purchasedFromName},
    {"FRONTIMAGE", &MusicItem::frontImage}, {"BACKIMAGE", &MusicItem::backImage}, {"LENGTH", &MusicItem::length},
    {"CONTENTS", &MusicItem::contents}, {"NOTES", &MusicItem::notes}, {"LOCATION", &MusicItem::locationName},
    {"CONDITION", &MusicItem::conditionName}, {"LANGUAGE", &MusicItem::languageName},
    {"COUNTRY", &MusicItem::countryName}, {"URL", &MusicItem::url}, {"LABEL", &MusicItem::labelName},
    {"LABELNUMBER", &MusicItem::labelNumber}, {"STUDIO", &MusicItem::studioName},
    {"PRODUCER", &MusicItem::producerName}, {"ENGINEER", &MusicItem::engineerName},
    {"TOURNAME", &MusicItem::tourName}, {"CONDUCTOR", &MusicItem::conductorName},
    {"ORCHESTRA", &MusicItem::orchestraName}, {"FREEDBID", &MusicItem::freedbId},
    {"BARCODE", &MusicItem::barcode}, {"MBID", &MusicItem::mbid},
};

// The same pairing for the fields of a track.
struct TrackText
{
    const char *element;
    QString TrackItem::*field;
};

const TrackText kTrackTexts[] = {
    {"TITLE", &TrackItem::title}, {"ARTIST", &TrackItem::artistName}, {"GENRE", &TrackItem::genreName},
    {"SUBCATEGORY", &TrackItem::subcatName}, {"LENGTH", &TrackItem::length}, {"NOTES", &TrackItem::notes},
    {"LANGUAGE", &TrackItem::languageName}, {"COUNTRY", &TrackItem::countryName}, {"LABEL", &TrackItem::labelName},
    {"LABELNUMBER", &TrackItem::labelNumber}, {"STUDIO", &TrackItem::studioName},
    {"PRODUCER", &TrackItem::producerName}, {"ENGINEER", &TrackItem::engineerName},
    {"SONGWRITER", &TrackItem::songwriterName}, {"CONDUCTOR", &TrackItem::conductorName},
    {"ORCHESTRA", &TrackItem::orchestraName}, {"LYRICS", &TrackItem::lyrics}, {"AUDIOFILE", &TrackItem::audioFile},
};

QString LongText()
{
    // 100,000 characters that mix scripts, an astral character and markup.
    const QString piece = QString::fromUtf8("Björk \xF0\x9F\x8E\xBB \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D <&> \"q\" ");
    QString text;
    while (text.size() < 100000)
        text += piece;
    // Sizes count UTF-16 units. A piece is 22 of them, so 4,545 whole pieces make 99,990 and the
    // last 10 end just after the first Hebrew letter. A change to the piece must not let the cut
    // fall inside the astral character's surrogate pair.
    return text.left(100000);
}

struct TextCase
{
    const char *name;
    QString text;
    // Left null when the export must carry the text unchanged.
    QString exported; // what XML 1.0 can carry of it
};

QList<TextCase> Cases()
{
    // The export is expected to keep the tab, line feed and carriage return and to drop the other
    // five characters, which leaves d and e side by side. An XML parser turns a bare carriage
    // return into a line feed, so this one survives only if it is written as a character
    // reference.
    const QString controls = QStringLiteral("a\tb\nc\rd") + QChar(0x07) + QChar(0x1B) + QStringLiteral("e")
        + QChar(0x7F) + QChar(0x85) + QChar(0xFFFF);
    // The right-to-left literal is split before abc because those letters are hex digits and the
    // escape in front would swallow them.
    return {
        {"astral characters", QString::fromUtf8("\xF0\x9D\x84\x9E Clef \xF0\x9F\x8E\xB8 \xF0\xA0\x9C\x8E"), {}},
        {"combining marks, not normalised", QString::fromUtf8("Cafe\xCC\x81 Noe\xCC\x88l e\xCC\x81\xCC\x82"), {}},
        {"right to left", QString::fromUtf8("\xE2\x80\x8F\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D (1) \xE2\x80\xAA" "abc\xE2\x80\xAC"), {}},
        {"control characters", controls, QStringLiteral("a\tb\nc\rde")},
        {"quotes and SQL", QStringLiteral("He said \"hi\" & 'bye' <b>; DROP TABLE music; -- \\ %s %1 ?"), {}},
        {"blanks around", QStringLiteral("  padded  "), {}},
        {"100,000 characters", LongText(), {}},
    };
}

// The text of every child element of the first element named `parent`, by element name.
QMap<QString, QString> ChildTexts(const QString &path, const QString &parent)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QMap<QString, QString> texts;
    // Stops on the first start element of that name. If there is none, the reader runs to the end
    // and the map stays empty.
    while (!xml.atEnd() && !(xml.isStartElement() && xml.name() == parent))
        xml.readNext();
    // Reading a child's text also consumes its end tag, so each turn moves on to the next sibling,
    // and the loop ends at the parent's own end tag.
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        // Without IncludeChildElements a child with elements of its own would raise an error; here
        // their text is joined instead.
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        // The first of several children with the same name counts; a plain insert would keep the
        // last.
        if (!texts.contains(name))
            texts.insert(name, text);
    }
    EXPECT_FALSE(xml.hasError()) << qPrintable(xml.errorString());
    return texts;
}

} // namespace

TEST(TextRoundTrip, EveryTextFieldKeepsAnyTextThroughTheCatalogAndTheXmlExport)
{
    const CMusicRecord record;
    const CTrackRecord trackRecord;
    for (const TextCase &c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new catalog for each case, so the export holds a single post and the first CD element
        // is this item.
        TestSupport::CTempCatalog catalog;
        ASSERT_TRUE(catalog.IsOpen());
        // Each field gets its own text, so a value stored in the wrong column shows.
        const auto textOf = [&c](int field) { return c.text + QStringLiteral(" #%1").arg(field); };
        // textOf fills in the field number before joining it to the case's text, so the %1 inside
        // the SQL case stays as it is.
        MusicItem item;
        for (int i = 0; i < int(std::size(kItemTexts)); ++i)
            item.*kItemTexts[i].field = textOf(i);
        CTrackArray tracks(2);
        // Item fields use the numbers 0 to 27, the first track 100 to 117 and the second 200 to
        // 217, so no two fields of the post or its tracks share a text.
        for (int t = 0; t < tracks.size(); ++t) {
            tracks[t].trackNumber = t + 1;
            for (int i = 0; i < int(std::size(kTrackTexts)); ++i)
                tracks[t].*kTrackTexts[i].field = textOf(100 * (t + 1) + i);
        }

        const qint32 id = record.SaveItemWithTracks(catalog.db(), item, -1, tracks);
        ASSERT_NE(id, -1);
        MusicItem loaded;
        ASSERT_TRUE(record.LoadItem(catalog.db(), id, loaded).Value());
        for (const ItemText &f : kItemTexts)
            EXPECT_EQ(loaded.*f.field, item.*f.field) << f.element;
        CTrackArray loadedTracks;
        ASSERT_TRUE(trackRecord.GetTracks(catalog.db(), id, loadedTracks));
        ASSERT_EQ(loadedTracks.size(), tracks.size());
        for (int t = 0; t < tracks.size(); ++t) {
            for (const TrackText &f : kTrackTexts)
                EXPECT_EQ(loadedTracks[t].*f.field, tracks[t].*f.field) << "track " << t << " " << f.element;
        }

        const QString xmlPath = catalog.filePath(QStringLiteral("export.xml"));
        ASSERT_TRUE(ExportXml(catalog.db(), ItemFilter(), QStringLiteral("title ASC"), false, xmlPath));
        // Only the case's own text is swapped for its exported form; the number after it stays, so
        // mixed-up elements still show. The copy is needed because replace changes the string it
        // is called on.
        const auto exported = [&c](const QString &stored) {
            return c.exported.isNull() ? stored : QString(stored).replace(c.text, c.exported);
        };
        const QMap<QString, QString> cd = ChildTexts(xmlPath, QStringLiteral("CD"));
        for (const ItemText &f : kItemTexts) {
            // A missing element gives an empty string, which fails the comparison.
            const QString text = cd.value(QLatin1String(f.element));
            // Image names are exported with the image folder in front.
            if (f.field == &MusicItem::frontImage || f.field == &MusicItem::backImage)
                EXPECT_TRUE(text.endsWith(exported(item.*f.field))) << f.element;
            else
                EXPECT_EQ(text, exported(item.*f.field)) << f.element;
        }
        // The first TRACK element belongs to track number 1, hence tracks[0]. The second track is
        // compared only as loaded from the catalog.
        const QMap<QString, QString> track = ChildTexts(xmlPath, QStringLiteral("TRACK"));
        for (const TrackText &f : kTrackTexts)
            EXPECT_EQ(track.value(QLatin1String(f.element)), exported(tracks[0].*f.field)) << f.element;
        // Nothing in the whole case, from saving to exporting, may have reported a message.
        EXPECT_TRUE(catalog.sink().messages.isEmpty()) << qPrintable(catalog.sink().messages.join(QLatin1Char('\n')));
    }
}
