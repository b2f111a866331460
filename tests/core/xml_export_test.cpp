/*
 * Checks the XML export against fixed texts and against the detail document of the same posts.
 * Typically a test saves posts in the fixture's catalog, calls ExportXml with a filter, an order
 * and the bin flag, and reads the file back. WrittenOneByOne serves as the reference: for the same
 * posts both texts must be equal, and a few fixed strings then show that this shared text is
 * itself right. The progress callback is also the cancel switch, since returning false stops the
 * export. The last test checks the head of the print document in the same way.
 */
#include "XmlExportFixture.h"
#include "output/PrintDocument.h"
#include "output/XmlExport.h"
#include "storage/TrackRecord.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace TestSupport;
using XmlExportTest = CXmlExportFixture;

// With no posts the root is written as one closed tag, while the stylesheet and print tests expect
// an opening <CDS> because they add a post first.
TEST_F(XmlExportTest, EmptyListGivesDeclarationAndEmptyRoot)
{
    const QString path = m_catalog.filePath(QStringLiteral("empty.xml"));
    ASSERT_TRUE(ExportXml(m_catalog.db(), ItemFilter(), QString(), false, path));
    EXPECT_EQ(ReadAll(path), QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<CDS/>\n"));
}

TEST_F(XmlExportTest, FollowsTheListsOrderFolderAndRecycleBin)
{
    const qint32 first = Add(QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Rock"));
    Add(QStringLiteral("Alpha"), QStringLiteral("Zeta"), QStringLiteral("Rock"));
    Add(QStringLiteral("Alpha"), QStringLiteral("Gamma"), QStringLiteral("Jazz"));
    Add(QStringLiteral("Other"), QStringLiteral("Delta"), QStringLiteral("Rock"));
    const qint32 deleted = Add(QStringLiteral("Alpha"), QStringLiteral("Omega"), QStringLiteral("Rock"));
    ASSERT_TRUE(m_record.DeleteItem(m_catalog.db(), deleted, false));

    // The database assigns the folder's id, so it is looked up from a post known to be in Rock
    // instead of being written as a number.
    const ItemFilter rock = ItemFilter::ForFolder(QStringLiteral("music.cat_id"), LookupId(first, "cat_id"));
    // Each row rules out one shortcut. By artist and then title, Zeta comes before Delta because
    // Alpha sorts before Other; by title alone it would be the other way round. Gamma is missing
    // from the Rock rows because it is Jazz, and Omega shows up only when the bin is asked for.
    const struct { ItemFilter filter; const char *order; bool recycle; const char *titles; } cases[] = {
        {rock, "title DESC", false, "Zeta,Delta,Beta"},
        {rock, "artist_name ASC, title ASC", false, "Beta,Zeta,Delta"},
        {ItemFilter(), "title ASC", false, "Beta,Delta,Gamma,Zeta"},
        {ItemFilter(), "title ASC", true, "Omega"},
    };
    const QString path = m_catalog.filePath(QStringLiteral("list.xml"));
    for (const auto &c : cases) {
        ASSERT_TRUE(ExportXml(m_catalog.db(), c.filter, QLatin1String(c.order), c.recycle, path)) << c.order;
        EXPECT_EQ(Texts(ReadAll(path), QStringLiteral("TITLE")).join(QLatin1Char(',')), QLatin1String(c.titles))
            << c.order << " recycle " << c.recycle;
    }
}

TEST_F(XmlExportTest, StreamedItemEqualsTheDetailDocumentsItem)
{
    MusicItem item;
    item.artistName = QStringLiteral("Bj\u00f6rk & Friends");
    item.title = QStringLiteral("<Live> \u2713");
    item.typeName = QStringLiteral("CD");
    item.genreName = QStringLiteral("Pop");
    item.subcatName = QStringLiteral("Art pop");
    // Entered with a decimal comma; the export must write it with a point and two decimals, as
    // 12.50.
    item.value = QStringLiteral("12,5");
    item.purchasePrice = QStringLiteral("9.99");
    item.personName = QStringLiteral("Mia");
    item.purchasedFromName = QStringLiteral("Shop");
    item.languageName = QStringLiteral("Icelandic");
    item.frontImage = QStringLiteral("front.jpg");
    item.notes = QStringLiteral("two\nlines");
    item.locationName = QStringLiteral("Shelf");
    item.conditionName = QStringLiteral("Mint");
    item.countryName = QStringLiteral("Iceland");
    item.labelName = QStringLiteral("Label");
    item.studioName = QStringLiteral("Studio");
    item.producerName = QStringLiteral("Producer");
    item.engineerName = QStringLiteral("Engineer");
    item.conductorName = QStringLiteral("Conductor");
    item.orchestraName = QStringLiteral("Orchestra");
    item.ad = 4;
    item.grade = 5;
    item.inCollection = 0;
    item.recordingDate = QDateTime(QDate(1997, 9, 22), QTime(0, 0));
    item.loanDate = item.returnDate = item.purchaseDate = QDateTime(QDate(2001, 2, 3), QTime(4, 5, 6));
    // Number 2 is saved before number 1, so an export in saved order would put "Second" first and
    // fail the position check below.
    CTrackArray tracks = {Track(2, QStringLiteral("Second")), Track(1, QStringLiteral("First"))};
    tracks[0].songwriterName = QStringLiteral("Writer");
    const qint32 id = m_record.SaveItemWithTracks(m_catalog.db(), item, -1, tracks);
    ASSERT_NE(id, -1);

    // The reference is made from the saved post, not from the struct above, so both documents
    // start from the same stored rows.
    const QString single = WrittenOneByOne({id});
    ASSERT_FALSE(single.isEmpty());
    const QString text = ExportedCatalog();
    // Equality alone would also pass if both writers made the same mistake, so the checks after it
    // pin down the track order, the number format and the escaping.
    EXPECT_EQ(text, single);
    EXPECT_LT(text.indexOf(QStringLiteral("First")), text.indexOf(QStringLiteral("Second")));
    EXPECT_TRUE(text.contains(QStringLiteral("<VALUE>12.50</VALUE>")));
    EXPECT_TRUE(text.contains(QStringLiteral("Bj\u00f6rk &amp; Friends")));
    EXPECT_TRUE(text.contains(QStringLiteral("&lt;Live&gt; &#10003;")));
}

// Track texts go to the export as the engine's bytes; whatever they hold, the file must read as
// the detail document's, which decodes them first.
TEST_F(XmlExportTest, StreamedTrackTextsEqualTheDetailDocumentsWhateverTheirBytes)
{
    const char *const kStoredTitles[] = {
        "X'426AC3B6726B20262031203C2032203E202233220D0A09'", // "Björk & 1 < 2 > "3"" CR LF tab
        "X'E29C9320F09F8EB5204142'",                           // a 3-byte and a 4-byte character
        "X'41014202430B1F'",                                   // control characters, dropped
        "X'417F42C28543C29B44'",                               // DEL and C1 controls, dropped too
        "X'EFBFBF41EFBFBE42EFBBBF43'",                         // U+FFFF, U+FFFE, a byte order mark
        "X'41FF42C3'",                                         // malformed: a stray byte, a cut sequence
        "X'41EDA08042C0AF43F4908080'",                         // a surrogate, overlong, beyond U+10FFFF
    };
    // The titles saved here are only placeholders. Track i gets number i + 1, and the updates
    // below use that number to find the row for each stored title.
    CTrackArray tracks;
    for (int i = 0; i < int(std::size(kStoredTitles)); ++i)
        tracks << Track(i + 1, QStringLiteral("placeholder"));
    const qint32 id = Add(QStringLiteral("Artist"), QStringLiteral("Title"), QStringLiteral("Pop"), tracks);
    ASSERT_NE(id, -1);
    for (int i = 0; i < int(std::size(kStoredTitles)); ++i) {
        // In SQLite a cast from a blob to TEXT keeps the bytes without checking that they are
        // valid. Saving through a QString could not bring malformed bytes into the table.
        ASSERT_TRUE(m_catalog.db()->Execute(
            QStringLiteral("UPDATE tracks SET title = CAST(%1 AS TEXT) WHERE music_id = %2 AND tracknumber = %3")
                .arg(QLatin1String(kStoredTitles[i]))
                .arg(id)
                .arg(i + 1)));
    }

    CTrackArray loadedTracks;
    ASSERT_TRUE(CTrackRecord().GetTracks(m_catalog.db(), id, loadedTracks));
    // A title that cannot be decoded must not cost the track its row.
    ASSERT_EQ(loadedTracks.size(), tracks.size());
    const QString single = WrittenOneByOne({id});
    ASSERT_FALSE(single.isEmpty());
    const QString text = ExportedCatalog();
    EXPECT_EQ(text, single);
    // The carriage return has to be a reference, because an XML parser turns a plain one into a
    // line feed. The line feed and the tab can stand as they are in element text.
    EXPECT_TRUE(text.contains(QStringLiteral("<TITLE>Bj\u00f6rk &amp; 1 &lt; 2 &gt; &quot;3&quot;&#13;\n\t</TITLE>")));
    // The second character lies beyond the 16-bit range and takes two units in a QString. It must
    // still come out as one reference, 127925, and not as one for each half.
    EXPECT_TRUE(text.contains(QStringLiteral("<TITLE>&#10003; &#127925; AB</TITLE>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<TITLE>ABC</TITLE>")));
    // The malformed titles have no expected text of their own here; the comparison with the detail
    // document is what covers them.
    EXPECT_TRUE(text.contains(QStringLiteral("<TITLE>ABCD</TITLE>")));
}

// The export takes the lookup names from memory rather than from joins: names with
// markup, deleted values, ids that name no row and equal track numbers must read as the joins give them.
TEST_F(XmlExportTest, TrackLookupsAndOrderEqualTheDetailDocuments)
{
    // Two tracks share the number 2, so their order is not settled by the number. The last check
    // of this test expects them in the order they were saved.
    CTrackArray tracks = {Track(1, QStringLiteral("One")), Track(2, QStringLiteral("Two")),
                          Track(2, QStringLiteral("Two again")), Track(3, QStringLiteral("Three"))};
    tracks[0].artistName = QStringLiteral("AC/DC & \"Friends\" <live>");
    tracks[0].songwriterName = QStringLiteral("S\u00f8ren \u2713");
    tracks[1].labelName = QStringLiteral("Gone Label");
    tracks[2].orchestraName = QStringLiteral("Orchestra");
    const qint32 id = Add(QStringLiteral("Artist"), QStringLiteral("Title"), QStringLiteral("Pop"), tracks);
    ASSERT_NE(id, -1);
    const QString orchestras = QStringLiteral("SELECT orchestra_id FROM tracks WHERE music_id = %1 AND title = 'Two again'").arg(id);
    // Marking a label as deleted hides nothing from posts that already use it: the name is still
    // expected in the exported text.
    ASSERT_TRUE(m_catalog.db()->Execute(QStringLiteral(
        "UPDATE music_labels SET label_deleted = 1 WHERE label_name = 'Gone Label'")));
    // The two ids stand for different cases: 9999 points to a row that does not exist, while -1
    // means that no value is set.
    ASSERT_TRUE(m_catalog.db()->Execute(QStringLiteral(
        "UPDATE tracks SET artist_id = 9999, cat_id = -1 WHERE music_id = %1 AND tracknumber = 3").arg(id)));
    // The name is changed in the lookup table itself, again by a cast, so that bytes a QString
    // could not hold reach the export's in-memory names.
    ASSERT_TRUE(m_catalog.db()->Execute(QStringLiteral(
        "UPDATE music_orchestras SET orchestra_name = CAST(X'41FF420D' AS TEXT) WHERE orchestra_id = (%1)").arg(orchestras)));
    // The item's own lookups likewise: an id that names no row, a deleted value, none.
    ASSERT_TRUE(m_catalog.db()->Execute(QStringLiteral(
        "UPDATE music SET type_id = 9999, label_id = (SELECT label_id FROM music_labels WHERE label_name = 'Gone Label'), "
        "person_id = -1 WHERE music_id = %1").arg(id)));

    // Made after all the updates, as the reference has to read the same changed rows as the
    // export.
    const QString single = WrittenOneByOne({id});
    ASSERT_FALSE(single.isEmpty());
    const QString text = ExportedCatalog();
    EXPECT_EQ(text, single);
    EXPECT_TRUE(text.contains(QStringLiteral("<ARTIST>AC/DC &amp; &quot;Friends&quot; &lt;live&gt;</ARTIST>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<SONGWRITER>S\u00f8ren &#10003;</SONGWRITER>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<LABEL>Gone Label</LABEL>")));
    EXPECT_LT(text.indexOf(QStringLiteral(">Two<")), text.indexOf(QStringLiteral(">Two again<")));
}

TEST_F(XmlExportTest, CancelledExportKeepsTheOldFileAndProgressCounts)
{
    for (int i = 0; i < 250; ++i)
        Add(QStringLiteral("Artist"), QStringLiteral("Title %1").arg(i), QString());
    const QString path = m_catalog.filePath(QStringLiteral("out.xml"));
    QVector<qint64> seen;
    qint64 total = 0;
    // Returning true lets the export go on. The calls are expected to start at 0 and end at the
    // full count of 250.
    ASSERT_TRUE(ExportXml(m_catalog.db(), ItemFilter(), QString(), false, path, QString(), [&](qint64 done, qint64 all) {
        seen << done;
        total = all;
        return true;
    }));
    EXPECT_EQ(total, 250);
    EXPECT_EQ(seen.first(), 0);
    EXPECT_EQ(seen.last(), 250);
    const QString complete = ReadAll(path);

    // The first report of 200 posts or more cancels. ExportXml must then return false and leave
    // the finished file from the run above untouched.
    EXPECT_FALSE(ExportXml(m_catalog.db(), ItemFilter(), QString(), false, path, QString(),
                           [](qint64 done, qint64) { return done < 200; }));
    EXPECT_EQ(ReadAll(path), complete);

    // That is 1 + 10 + 100 = 111 of the 250 posts. The total given to the callback must be this
    // filtered count, not the size of the catalog.
    ItemFilter filter; // "Title 1", "Title 10".."Title 19", "Title 100".."Title 199"
    filter.patterns.append(FilterPattern{QStringLiteral("title"), QStringLiteral("Title 1"), MatchMode::Contains});
    ASSERT_TRUE(ExportXml(m_catalog.db(), filter, QString(), false, path, QString(), [&](qint64, qint64 all) {
        total = all;
        return true;
    }));
    EXPECT_EQ(total, 111);
    EXPECT_EQ(Texts(ReadAll(path), QStringLiteral("TITLE")).size(), 111);
}

// A large export is made in parts by several connections at once; the file must be the one
// that writing the items one by one in the list's order gives.
TEST_F(XmlExportTest, ExportMadeInPartsEqualsTheItemsWrittenOneByOne)
{
    {
        // One transaction spares a commit for each of the 2600 posts. It must be committed before
        // the export, because other connections see only committed rows.
        CTransaction transaction(*m_catalog.db());
        AddMany(2600);
        ASSERT_TRUE(transaction.Commit());
    }
    const QString order = QStringLiteral("artist_name ASC, title DESC");
    ListedIds listed;
    ASSERT_TRUE(m_record.FillItemList(m_catalog.db(), listed, order, false, ItemFilter(), {}));
    // Makes sure the reference covers the whole catalog; a short list would weaken the comparison
    // further down.
    ASSERT_EQ(listed.ids.size(), 2600);
    const QString oneByOne = WrittenOneByOne(listed.ids);
    ASSERT_FALSE(oneByOne.isEmpty());
    const QString exported = m_catalog.filePath(QStringLiteral("all.xml"));
    // Starts below zero so that a first report of 0 passes. Equal reports in a row are allowed,
    // but the count may never fall, even when several connections work at once.
    qint64 last = -1;
    ASSERT_TRUE(ExportXml(m_catalog.db(), ItemFilter(), order, false, exported, QString(), [&](qint64 done, qint64) {
        EXPECT_GE(done, last);
        last = done;
        return true;
    }));
    EXPECT_EQ(last, 2600);
    EXPECT_EQ(ReadAll(exported), oneByOne);

    // Cancelled between parts: the file stays as it was.
    EXPECT_FALSE(ExportXml(m_catalog.db(), ItemFilter(), QString(), false, exported, QString(),
                           [](qint64 done, qint64) { return done < 1000; }));
    EXPECT_EQ(ReadAll(exported), oneByOne);
}

// Items saved in a transaction still open are the caller's connection's alone; a large export
// made then must not leave them out.
TEST_F(XmlExportTest, ExportInsideAnOpenTransactionHasItsUncommittedItems)
{
    // Stays open until the export has returned and is not committed in this test. Connections
    // other than the caller's cannot see these posts, so an export that read them elsewhere would
    // come out short of 2600.
    CTransaction transaction(*m_catalog.db());
    AddMany(2600);
    const QString exported = m_catalog.filePath(QStringLiteral("all.xml"));
    ASSERT_TRUE(ExportXml(m_catalog.db(), ItemFilter(), QString(), false, exported));
    EXPECT_EQ(Texts(ReadAll(exported), QStringLiteral("TITLE")).size(), 2600);
}

TEST_F(XmlExportTest, StylesheetReferenceGivenAsItIsCannotBreakTheDocument)
{
    Add(QStringLiteral("A"), QStringLiteral("T"), QString());
    // A "?>" would end the processing instruction and a double quote would end the href, so both
    // are escaped. The last row holds an address that is already escaped: its %20 must not turn
    // into %2520, and the "?" and "&" of its query stay as they are.
    const struct { const char *href; const char *written; } cases[] = {
        {"a?>b.xsl", "a?%3Eb.xsl"},
        {"my \"print\".xsl", "my%20%22print%22.xsl"},
        {"it's <here>.xsl", "it%27s%20%3Chere%3E.xsl"},
        {"Bj\xc3\xb6rk\x7f.xsl", "Bj%C3%B6rk%7F.xsl"},
        {"http://example.org/print%20list.xsl?v=2&x=1", "http://example.org/print%20list.xsl?v=2&x=1"},
    };
    for (const auto &c : cases) {
        const QString path = m_catalog.filePath(QStringLiteral("href.xml"));
        ASSERT_TRUE(ExportXml(m_catalog.db(), ItemFilter(), QString(), false, path, QString::fromUtf8(c.href)));
        const QString xml = ReadAll(path);
        // The match runs on to the root tag, which shows that nothing of the href has spilled past
        // the end of the instruction.
        EXPECT_TRUE(xml.contains(QStringLiteral("<?xml-stylesheet type=\"text/xsl\" href=\"") + QLatin1String(c.written)
                                 + QStringLiteral("\"?>\n<CDS>")))
            << xml.left(200).toStdString();
        QXmlStreamReader reader(xml);
        // The reader reports errors only for what it has read, so the whole document is run
        // through first. atEnd() also turns true on an error, so the loop ends either way.
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << c.href << reader.errorString().toStdString();
    }
}

TEST_F(XmlExportTest, PrintDocumentNamesItsTemplateAsAnEscapedFileUri)
{
    Add(QStringLiteral("A"), QStringLiteral("T"), QString());
    // These are file paths and not addresses, so a "?" belongs to a name and has to become %3F;
    // left alone it would start a query. In the stylesheet test above, the "?" stays for that very
    // reason.
    const struct { const char *templatePath; const char *href; } cases[] = {
        {"/home/u/my \"print\".xsl", "file:///home/u/my%20%22print%22.xsl"},
        {"/home/u/a?>b&c<d/x.xsl", "file:///home/u/a%3F%3Eb&c%3Cd/x.xsl"},
        {"/home/u/Bj\xc3\xb6rk.xsl", "file:///home/u/Bj%C3%B6rk.xsl"},
    };
    for (const auto &c : cases) {
        const QString path =
            WritePrintDocument(m_catalog.db(), ItemFilter(), QString(), false, QString::fromUtf8(c.templatePath));
        ASSERT_FALSE(path.isEmpty());
        EXPECT_TRUE(path.endsWith(QStringLiteral("/print.xml")));
        const QString xml = ReadAll(path);
        // The match starts at the first character and runs to the first <CD>, so nothing may stand
        // before the declaration or between the stylesheet line and the root.
        EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                                                  "<?xml-stylesheet type=\"text/xsl\" href=\"")
                                   + QLatin1String(c.href) + QStringLiteral("\"?>\n<CDS>\n\t<CD>")))
            << xml.left(200).toStdString();
        // The document stays well-formed whatever the path holds.
        QXmlStreamReader reader(xml);
        while (!reader.atEnd())
            reader.readNext();
        EXPECT_FALSE(reader.hasError()) << c.templatePath << reader.errorString().toStdString();
    }
}
