/*
 * Checks the XML written for a post and its tracks, along with the small text rules for recording
 * codes and image paths. WriteOneItem sends a post through CXmlOutput into a temporary file; the
 * tests then compare the bytes with a stored document or read them back through Elements. The
 * document is encoded as Latin-1, so reading it back also shows that other characters survive. A
 * file takes its final place at Commit, and the last test relies on an abandoned document leaving
 * the earlier file alone.
 */
#include "TestSupport.h"
#include "output/ItemXml.h"
#include "output/XmlOutput.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {

using TestSupport::ReadFile;

// One CD element inside CDS, as the export and the detail document write it.
bool WriteOneItem(const QString &path, const MusicItem &item, const CTrackArray &tracks,
                  const QString &href = QString())
{
    CXmlOutput xml;
    // The steps must run in this order, and the first one that fails ends the chain, so Commit is
    // not reached with an incomplete document.
    return xml.Open(path, href, "CDS") && xml.StartElement("CD")
        && WriteItemXml(xml, item, tracks, QStringLiteral("/srv/images/")) && xml.EndElement() && xml.Commit();
}

struct XmlElement
{
    QString path; // names from the root, joined by "/"
    QString text;
};

// Every element of a document in document order, with its own text.
QVector<XmlElement> Elements(const QByteArray &bytes)
{
    // The path and the stack of open elements grow and shrink together. Inside CDS/CD/ARTIST, the
    // first elements of a document, the stack holds the indexes 0, 1 and 2, and text goes to the
    // last of them.
    QVector<XmlElement> elements;
    QStringList path;
    // Holds indexes rather than pointers, because appending to the vector may move its elements.
    QVector<int> open;
    QXmlStreamReader reader(bytes);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            path << reader.name().toString();
            open << int(elements.size());
            elements.append({path.join(QLatin1Char('/')), QString()});
            break;
        case QXmlStreamReader::Characters:
            // Drops the indentation between elements. The text is added rather than assigned,
            // since the reader may deliver it in several pieces.
            if (!open.isEmpty() && !reader.isWhitespace())
                elements[open.last()].text += reader.text();
            break;
        case QXmlStreamReader::EndElement:
            path.removeLast();
            open.removeLast();
            break;
        default:
            break;
        }
    }
    // The loop also ends when the reader meets an error, so without this check a broken document
    // would pass as a short one.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return elements;
}

// These values have to agree with the stored output/item.xml. Among them are markup characters in
// the title, a full path beside a plain image name, a line break in the notes and one date that is
// not set.
MusicItem FixtureItem()
{
    MusicItem item;
    item.number = 17;
    item.artistName = QStringLiteral("The Quiet Engines");
    item.title = QStringLiteral("Harbour Lights & <Shadows>");
    item.typeName = QStringLiteral("CD");
    item.year = 1998;
    item.genreName = QStringLiteral("Rock");
    item.value = QStringLiteral("12.50");
    item.personName = QStringLiteral("Mia");
    item.languageName = QStringLiteral("English");
    item.frontImage = QStringLiteral("cover.jpg");
    item.backImage = QStringLiteral("C:\\pics\\back.jpg");
    item.length = QStringLiteral("45:10");
    item.notes = QStringLiteral("Line one\r\nLine two");
    item.grade = 4;
    item.inCollection = 1;
    item.countryName = QStringLiteral("Norway");
    item.ad = 2;
    item.freedbId = QStringLiteral("8a0b7c0d");
    item.barcode = QStringLiteral("5012345678900");
    item.mbid = QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c");
    item.recordingDate = QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    item.loanDate = QDateTime(QDate(2003, 4, 5), QTime(10, 30));
    item.returnDate = QDateTime();
    item.purchaseDate = QDateTime(QDate(1999, 12, 31), QTime(0, 0));
    return item;
}

// Dates depend on the default locale, so it is fixed to C for the comparison with the stored
// document and restored afterwards.
class ItemXmlTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ItemXmlTest, ItemWithoutTracksMatchesTheExpectedDocument)
{
    const QString path = m_dir.filePath(QStringLiteral("item.xml"));
    ASSERT_TRUE(WriteOneItem(path, FixtureItem(), {}, QStringLiteral("/opt/Templates/item_detail_view.xsl")));
    // Latin-1 decoding keeps one character for each byte, so a difference in any byte still fails,
    // and the message stays readable.
    EXPECT_EQ(QString::fromLatin1(ReadFile(path)),
              QString::fromLatin1(ReadFile(TestSupport::FixturePath(QStringLiteral("output/item.xml")))));
}

TEST_F(ItemXmlTest, TracksFollowInTheirOrderWithEveryField)
{
    TrackItem first;
    first.trackNumber = 1;
    first.title = QStringLiteral("Intro");
    first.length = QStringLiteral("1:05");
    first.songwriterName = QStringLiteral("A. Writer");
    // A copy of the first track with a new number and title, so those two fields are what tells
    // the tracks apart.
    TrackItem second = first;
    second.trackNumber = 2;
    second.title = QStringLiteral("Outro");
    const QString path = m_dir.filePath(QStringLiteral("tracks.xml"));
    ASSERT_TRUE(WriteOneItem(path, MusicItem(), {first, second}));

    const QByteArray bytes = ReadFile(path);
    QStringList titles;
    for (const XmlElement &e : Elements(bytes)) {
        if (e.path == QLatin1String("CDS/CD/TRACKS/TRACK/TITLE"))
            titles << e.text;
    }
    QStringList trackChildren;
    for (const XmlElement &e : Elements(bytes)) {
        // The limit of 21 keeps the children of the first track; the second would repeat the same
        // names. In CDS/CD/TRACKS/TRACK/TITLE the parts count from 0, so section 4 is TITLE.
        if (e.path.startsWith(QLatin1String("CDS/CD/TRACKS/TRACK/")) && trackChildren.size() < 21)
            trackChildren << e.path.section(QLatin1Char('/'), 4);
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Intro"), QStringLiteral("Outro")}));
    EXPECT_EQ(trackChildren.join(QLatin1Char(',')),
              QStringLiteral("TRACKNUMBER,TITLE,ARTIST,GENRE,SUBCATEGORY,LENGTH,LANGUAGE,COUNTRY,LABEL,"
                             "LABELNUMBER,STUDIO,PRODUCER,ENGINEER,SONGWRITER,CONDUCTOR,ORCHESTRA,YEAR,"
                             "GRADE,LYRICS,AUDIOFILE,NOTES"));
}

TEST_F(ItemXmlTest, TextOutsideLatin1SurvivesTheRoundTrip)
{
    MusicItem item;
    item.artistName = QStringLiteral("Bj\u00f6rk \u0160ostakovi\u010d \u2713 \U0001F3B5 \u97f3\u697d");
    item.notes = QStringLiteral("tab\there\u0001bell");
    const QString path = m_dir.filePath(QStringLiteral("latin.xml"));
    ASSERT_TRUE(WriteOneItem(path, item, {}));

    const QByteArray bytes = ReadFile(path);
    // The declared encoding can't hold characters such as the check mark directly, so they have to
    // be written as character references, which the reader turns back into the original text.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    EXPECT_TRUE(bytes.contains("Bj\xf6rk")); // Latin-1 stays a single byte
    QString artist, notes;
    for (const XmlElement &e : Elements(bytes)) {
        if (e.path == QLatin1String("CDS/CD/ARTIST"))
            artist = e.text;
        else if (e.path == QLatin1String("CDS/CD/NOTES"))
            notes = e.text;
    }
    EXPECT_EQ(artist, item.artistName);
    EXPECT_EQ(notes, QStringLiteral("tab\therebell")); // XML cannot carry the control character
}

TEST(RecordingCodeTest, CodesAndOutOfRangeValues)
{
    // The codes 0 to 4 have a text; values on either side of that range, such as -1 and 5, give an
    // empty one instead of reading past the table.
    const struct { int ad; const char *text; } cases[] = {
        {0, "N/A"}, {1, "AAD"}, {2, "ADD"}, {3, "DAD"}, {4, "DDD"}, {5, ""}, {7, ""}, {-1, ""}};
    for (const auto &c : cases)
        EXPECT_EQ(RecordingCodeText(c.ad), QLatin1String(c.text)) << c.ad;
}

TEST(ImageFileTextTest, PlainNamesLiveInTheImageFolder)
{
    // The folder ends with a slash, so a relative name is simply put behind it, subfolder
    // included. Names with a drive letter, a file: scheme or a leading slash stay as they are, and
    // an empty name stays empty instead of turning into the bare folder.
    const QString dir = QStringLiteral("/home/u/Images/");
    const struct { const char *stored, *written; } cases[] = {
        {"", ""},
        {"cover.jpg", "/home/u/Images/cover.jpg"},
        {"sub/cover.jpg", "/home/u/Images/sub/cover.jpg"},
        {"C:\\pics\\cover.jpg", "C:\\pics\\cover.jpg"},
        {"file:///tmp/c.png", "file:///tmp/c.png"},
        {"/var/pics/cover.jpg", "/var/pics/cover.jpg"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ImageFileText(QLatin1String(c.stored), dir), QLatin1String(c.written)) << c.stored;
}

TEST_F(ItemXmlTest, FailedWriteLeavesTheOldFile)
{
    const QString path = m_dir.filePath(QStringLiteral("keep.xml"));
    // The old content has to exist first, or there would be nothing to show that an unfinished
    // write leaves it untouched.
    TestSupport::WriteFile(path, "old");
    {
        // The inner block destroys the writer before the file is read, so the check sees the state
        // after the unfinished document has been dropped.
        CXmlOutput xml;
        ASSERT_TRUE(xml.Open(path, QString(), "CDS"));
        ASSERT_TRUE(xml.AppendTextElement("CD", QStringLiteral("never committed")));
    } // abandoned, as a cancelled export is
    EXPECT_EQ(ReadFile(path), QByteArray("old"));
}
