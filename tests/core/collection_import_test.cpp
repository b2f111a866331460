/*
 * Tests the import of music collections from other programs, from the file on disk to the stored
 * items, tracks and covers. The import has two steps: planning reads a file, recognises its format
 * and counts new and duplicate posts, and running the plan stores the posts and copies their
 * covers. A Target supplies an empty catalog and an image folder and wraps both steps. Besides
 * good files, the tests feed in damaged and oversized ones and check that nothing is left behind.
 * The last test covers the conversion of single values.
 */
#include "TempCatalog.h"
#include "TestSupport.h"
#include "collection/CollectionImport.h"
#include "collection/ImportValues.h"
#include "collection/ZipArchive.h"
#include "storage/MusicRecord.h"
#include "storage/TrackRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

// The literals are UTF-8, which matters for texts such as the euro sign.
QString S(const char *text)
{
    return QString::fromUtf8(text);
}

QString Fixture(const char *name)
{
    return TestSupport::FixturePath(S("collection/") + S(name));
}

// A file that cannot be opened gives an empty array, the same as an empty file.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A catalog and an image folder to import into.
struct Target
{
    CTempCatalog catalog;
    QTemporaryDir images;

    // For files that must be accepted. A refusal is recorded as a test failure with the reason,
    // and the plan is still returned, so the caller carries on.
    ImportPlan Plan(const QString &path, CollectionFormat *format = nullptr)
    {
        ImportPlan plan;
        CollectionFormat found = CollectionFormat::Unknown;
        QString error;
        EXPECT_TRUE(PlanCollectionImport(catalog.db(), path, plan, found, &error)) << error.toStdString();
        if (format)
            *format = found;
        return plan;
    }
    // For files that must be turned down: the plan has to stay empty, and the reason comes back
    // for comparison.
    QString Refusal(const QString &path)
    {
        ImportPlan plan;
        CollectionFormat format = CollectionFormat::Unknown;
        QString error;
        EXPECT_FALSE(PlanCollectionImport(catalog.db(), path, plan, format, &error));
        EXPECT_TRUE(plan.items.isEmpty());
        return error;
    }
    // Plans and runs in one go, with duplicates left out. The result is the number of stored
    // posts.
    qint64 Import(const QString &path) { return RunImport(catalog.db(), Plan(path), false, images.path()); }
    qint64 Count() { return CMusicRecord().CountItems(catalog.db(), false); }
    // The stored item with this title, and its tracks.
    bool Load(const QString &title, MusicItem &item, CTrackArray &tracks)
    {
        // Tries the first 20 ids, which is enough for these small catalogs. Of several items with
        // the same title, the one with the lowest id is found. After a false result, item may hold
        // some other record.
        for (qint32 id = 1; id <= 20; ++id) {
            if (CMusicRecord().LoadItem(catalog.db(), id, item).Value() && item.title == title) {
                // Callers use the same array for several items, so the rows of the previous one
                // are dropped first.
                tracks.clear();
                return CTrackRecord().GetTracks(catalog.db(), id, tracks);
            }
        }
        return false;
    }
};

// A Tellico archive of the fixture: its XML without the images it carries itself, and the cover
// in images/ beside it.
QString MakeTellicoArchive(const QString &folder)
{
    QByteArray xml = ReadAll(Fixture("tellico_music.xml"));
    // Adds the 11 characters of the marker, so that start lies on the first byte of the image
    // data. Everything up to the closing tag is then cut out, and the cover can come only from the
    // images folder of the archive.
    const qsizetype start = xml.indexOf("height=\"3\">") + 11;
    xml.remove(start, xml.indexOf("</image>") - start);
    const QString path = QDir(folder).filePath(S("music.tc"));
    QString error;
    // An entry takes its content either from the bytes in its second field or from the file named
    // in its third.
    EXPECT_TRUE(WriteZip(path,
                         {ZipEntry{S("tellico.xml"), xml, QString()},
                          ZipEntry{S("images/0123abcd.png"), QByteArray(), Fixture("cover.png")}},
                         &error))
        << error.toStdString();
    return path;
}

} // namespace

TEST(CollectionImportTest, EachFormatGivesItsPostsFieldsTracksCoverAndLoan)
{
    QTemporaryDir archives;
    const QString tellicoArchive = MakeTellicoArchive(archives.path());
    const struct
    {
        QString path;
        CollectionFormat format;
        int posts;
        const char *title, *artist, *type, *genre, *label;
        int year, grade;
        const char *price;
        int tracks;
        const char *lastTrack, *lastLength;
        bool cover;
        // Values for which an item has no field of their own end up here as lines with a label. A
        // post with two labels or genres keeps one in the field and lists the other in the notes.
        const char *notes;
        // Both are null for files without a loan, and the loan check is then skipped.
        const char *loanedTitle, *person;
    } cases[] = {
        {Fixture("tellico_music.xml"), CollectionFormat::Tellico, 2, "The Wall", "Pink Floyd", "CD", "Rock", "Harvest",
         1979, 8, "11.98", 3, "Hey You", "5:00", true,
         "Gatefold sleeve.\nBought at the fair.\nLabel: Columbia\nGenre: Progressive Rock\nSigned by: Roger Waters",
         "Homogenic", "Ann Smith"},
        {tellicoArchive, CollectionFormat::Tellico, 2, "The Wall", "Pink Floyd", "CD", "Rock", "Harvest", 1979, 8,
         "11.98", 3, "Hey You", "5:00", true,
         "Gatefold sleeve.\nBought at the fair.\nLabel: Columbia\nGenre: Progressive Rock\nSigned by: Roger Waters",
         "Homogenic", "Ann Smith"},
        {Fixture("musicinfo.xml"), CollectionFormat::MusicInfo, 1, "Kind of Blue", "Miles Davis", "CD", "Jazz",
         "Columbia", 1959, 8, "11.98", 3, "Flamenco Sketches (Alternate Take)", "9:32", false,
         "Remastered.\nGenre: Modal", nullptr, nullptr},
        {Fixture("gcstar_music.gcs"), CollectionFormat::Gcstar, 1, "Lifelines", "The Test Band", "CD", "Electronic",
         "Test Records", 2008, 6, "0.00", 2, "Second Song", "4:59", true,
         "Signed copy.\nGenre: Rock\nComposer: A. Writer\nAdded: 22/09/2009", nullptr, nullptr},
        {Fixture("datacrow_music.xml"), CollectionFormat::DataCrow, 2, "Love and Thunder", "Andrew Tester", "",
         "Folk", "Essential", 2003, 8, "0.00", 2, "Let There Be Light", "3:56", true, "", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // A new catalog for each file: the first two cases hold the same posts, and the second
        // would otherwise find them all to be duplicates.
        Target target;
        CollectionFormat format = CollectionFormat::Unknown;
        const ImportPlan plan = target.Plan(c.path, &format);
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(plan.newCount, c.posts);
        ASSERT_EQ(RunImport(target.catalog.db(), plan, false, target.images.path()), c.posts);

        MusicItem item;
        CTrackArray tracks;
        ASSERT_TRUE(target.Load(S(c.title), item, tracks));
        EXPECT_EQ(item.artistName, S(c.artist));
        EXPECT_EQ(item.typeName, S(c.type));
        EXPECT_EQ(item.genreName, S(c.genre));
        EXPECT_EQ(item.labelName, S(c.label));
        EXPECT_EQ(item.year, c.year);
        EXPECT_EQ(item.grade, c.grade);
        EXPECT_EQ(item.purchasePrice, S(c.price));
        EXPECT_EQ(item.notes, S(c.notes));
        ASSERT_EQ(tracks.size(), c.tracks);
        EXPECT_EQ(tracks.last().title, S(c.lastTrack));
        EXPECT_EQ(tracks.last().length, S(c.lastLength));
        // Tracks are numbered from 1 without gaps, so the last number equals the count.
        EXPECT_EQ(tracks.last().trackNumber, c.tracks);
        EXPECT_EQ(!item.frontImage.isEmpty(), c.cover);
        if (c.cover) {
            // frontImage is a name inside the image folder given to the import. Comparing the
            // bytes shows that the picture itself arrived intact, whether it was embedded in the
            // XML or lay beside it.
            EXPECT_EQ(ReadAll(QDir(target.images.path()).filePath(item.frontImage)), ReadAll(Fixture("cover.png")));
        }
        if (c.loanedTitle) {
            ASSERT_TRUE(target.Load(S(c.loanedTitle), item, tracks));
            EXPECT_EQ(item.personName, S(c.person));
            EXPECT_EQ(item.loanDate.date(), QDate(2024, 5, 6));
            EXPECT_EQ(item.returnDate.date(), QDate(2024, 6, 1));
        }
    }
}

TEST(CollectionImportTest, TheDatesOfEachFormatAreRead)
{
    Target target;
    // Both files go into the same catalog, which also shows that a second import adds to the
    // first.
    ASSERT_EQ(target.Import(Fixture("tellico_music.xml")), 2);
    ASSERT_EQ(target.Import(Fixture("musicinfo.xml")), 1);
    MusicItem item;
    CTrackArray tracks;
    ASSERT_TRUE(target.Load(S("The Wall"), item, tracks));
    EXPECT_EQ(item.purchaseDate.date(), QDate(2019, 3, 15));
    ASSERT_TRUE(target.Load(S("Kind of Blue"), item, tracks));
    EXPECT_EQ(item.purchaseDate.date(), QDate(2018, 3, 14));
    EXPECT_EQ(item.labelNumber, S("CK 64935"));
    EXPECT_EQ(item.barcode, S("074646493526"));
    EXPECT_EQ(item.locationName, S("Shelf A"));
    EXPECT_EQ(item.conditionName, S("Near Mint"));
    ASSERT_FALSE(tracks.isEmpty());
    EXPECT_EQ(tracks.first().title, S("So What")); // by position, not by the file's order
}

TEST(CollectionImportTest, ASecondImportFindsEveryPostADuplicate)
{
    Target target;
    ASSERT_EQ(target.Import(Fixture("tellico_music.xml")), 2);
    const ImportPlan again = target.Plan(Fixture("tellico_music.xml"));
    // Duplicates are recognised while planning, so the counts are known before anything is stored.
    EXPECT_EQ(again.newCount, 0);
    EXPECT_EQ(again.duplicateCount, 2);
    // The same plan is run twice. With false the two duplicates are skipped and nothing is stored;
    // with true they are added, and 2 + 2 gives the 4 items counted below.
    EXPECT_EQ(RunImport(target.catalog.db(), again, false, target.images.path()), 0);
    EXPECT_EQ(RunImport(target.catalog.db(), again, true, target.images.path()), 2);
    EXPECT_EQ(target.Count(), 4);
}

TEST(CollectionImportTest, HostileOrDamagedFilesAreRefusedWithTheReason)
{
    QTemporaryDir dir;
    const auto path = [&dir](const char *name) { return dir.filePath(S(name)); };
    QString error;
    // The first entry is a valid collection, so it is the path of the second that must get the
    // archive refused as a whole.
    ASSERT_TRUE(WriteZip(path("outside.tc"),
                         {ZipEntry{S("tellico.xml"), ReadAll(Fixture("tellico_music.xml")), QString()},
                          ZipEntry{S("../evil.txt"), "gotcha", QString()}},
                         &error));
    ASSERT_TRUE(WriteZip(path("absolute.tc"), {ZipEntry{S("/tmp/evil.txt"), "gotcha", QString()}}, &error));
    ASSERT_TRUE(WriteZip(path("empty.tc"), {ZipEntry{S("readme.txt"), "no collection", QString()}}, &error));
    const QByteArray archive = ReadAll(MakeTellicoArchive(dir.path()));
    // A zip archive keeps its directory at the end, so the first half has entries but no list of
    // them.
    TestSupport::WriteFile(path("cut.tc"), archive.left(archive.size() / 2));
    const QByteArray xml = ReadAll(Fixture("tellico_music.xml"));
    // Cut just before the second entry: the first post is complete, yet it must not be imported on
    // its own.
    TestSupport::WriteFile(path("cut.xml"), xml.left(xml.indexOf("<entry id=\"2\">")));
    // Right program and right version, but the wrong type of collection: music is type 4, as in
    // the next file, which fails on its version instead.
    TestSupport::WriteFile(path("books.xml"), "<tellico syntaxVersion=\"11\"><collection type=\"2\" title=\"B\"/></tellico>");
    TestSupport::WriteFile(path("future.xml"), "<tellico syntaxVersion=\"12\"><collection type=\"4\" title=\"M\"/></tellico>");
    TestSupport::WriteFile(path("games.gcs"), "<collection type=\"GCgames\"><item title=\"T\"/></collection>");
    TestSupport::WriteFile(path("other.xml"), "<library><book/></library>");
    TestSupport::WriteFile(path("notes.txt"), "just some text");
    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE tellico [\n<!ENTITY a0 \"lol lol lol lol\">\n";
    // Each entity repeats the one before it ten times. a0 has 15 characters, so a9 would grow to
    // 15 times 10^9, about 15 billion characters, from a file of a few hundred bytes. The import
    // has to stop instead of expanding it.
    for (int i = 1; i < 10; ++i)
        laughs += "<!ENTITY a" + QByteArray::number(i) + " \"" + QByteArray("&a").append(QByteArray::number(i - 1)).append(";").repeated(10) + "\">\n";
    TestSupport::WriteFile(path("laughs.xml"), laughs + "]>\n<tellico syntaxVersion=\"11\"><collection type=\"4\" title=\"M\">"
                                                         "<entry id=\"1\"><title>&a9;</title></entry></collection></tellico>");
    TestSupport::WriteFile(path("external.xml"),
                           "<?xml version=\"1.0\"?>\n<!DOCTYPE tellico [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>\n"
                           "<tellico syntaxVersion=\"11\"><collection type=\"4\" title=\"M\"><entry id=\"1\">"
                           "<title>T</title><artists><artist>&x;</artist></artists></entry></collection></tellico>");
    // Well-formed and of the right type, but an item needs an artist, so one incomplete post is
    // enough to refuse the file.
    TestSupport::WriteFile(path("no-artist.xml"),
                           "<tellico syntaxVersion=\"11\"><collection type=\"4\" title=\"M\">"
                           "<entry id=\"1\"><title>Alone</title></entry></collection></tellico>");
    const struct
    {
        const char *file;
        const char *reason;
    } cases[] = {
        {"outside.tc", "outside itself (../evil.txt)"},
        {"absolute.tc", "outside itself (/tmp/evil.txt)"},
        {"empty.tc", "no tellico.xml"},
        {"cut.tc", "cannot be read (damaged or cut short?)"},
        {"cut.xml", "not well-formed XML, or it is cut short"},
        {"books.xml", "not a music collection (type 4)"},
        {"future.xml", "syntax version 12"},
        {"games.gcs", "type GCgames, not a music collection"},
        {"other.xml", "root element <library>"},
        {"notes.txt", "neither a zip archive nor XML"},
        {"no-artist.xml", "Post 1 (\"Alone\") has no artist"},
        {"laughs.xml", "entity"},
        {"external.xml", "Post 1 (\"T\") has no artist"}, // the external entity is never read
    };
    // One catalog serves all cases. It has to be empty after each of them, so a file that stored
    // something is named at once.
    Target target;
    for (const auto &c : cases) {
        const QString told = target.Refusal(path(c.file));
        EXPECT_TRUE(told.contains(S(c.reason))) << c.file << ": " << told.toStdString();
        EXPECT_EQ(target.Count(), 0) << c.file;
    }
    // The name leads to the folder above the temporary one, where an unpacked "../evil.txt" would
    // have landed.
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(S("../evil.txt"))));
}

TEST(CollectionImportTest, AZipBombIsStoppedAtItsLimitAndLeavesNothing)
{
    QTemporaryDir dir;
    QString error;
    const QString bomb = dir.filePath(S("bomb.tc"));
    // The first entry is 8 << 20 bytes, or 8 MiB, of spaces.
    ASSERT_TRUE(WriteZip(bomb,
                         {ZipEntry{S("tellico.xml"), QByteArray(8 << 20, ' '), QString()},
                          ZipEntry{S("images/a.png"), QByteArray(1 << 10, 'x'), QString()}},
                         &error));
    ASSERT_LT(QFileInfo(bomb).size(), 100 * 1024); // it compresses to almost nothing
    const QString folder = dir.filePath(S("unpacked"));
    QDir().mkpath(folder);
    // Maps an entry's name to the name it is unpacked under; here each entry keeps its own.
    const auto all = [](const QString &entry) { return entry; };
    // The limits are a number of entries and a total of unpacked bytes. Two entries pass the limit
    // of 10, but 8 MiB exceed 1 << 20 bytes, or 1 MiB.
    EXPECT_FALSE(UnpackZip(bomb, folder, all, &error, ZipLimits{10, 1 << 20}));
    EXPECT_TRUE(error.contains(S("zip bomb"))) << error.toStdString();
    // What was written before the limit was reached must be gone again. This is checked before the
    // successful run below, which fills the same folder.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    // Now the size is allowed, 1 GiB, and the count of entries is what fails.
    EXPECT_FALSE(UnpackZip(bomb, folder, all, &error, ZipLimits{1, qint64(1) << 30}));
    EXPECT_TRUE(error.contains(S("has 2 entries, more than the 1"))) << error.toStdString();
    // With both limits wide enough the same archive unpacks in full, so the refusals above came
    // from the limits and not from the file.
    EXPECT_TRUE(UnpackZip(bomb, folder, all, &error, ZipLimits{10, qint64(1) << 30})) << error.toStdString();
    EXPECT_EQ(QFileInfo(QDir(folder).filePath(S("tellico.xml"))).size(), 8 << 20);
}

TEST(CollectionImportTest, AnImportThatCannotCopyACoverLeavesCatalogAndImagesAsTheyWere)
{
    Target target;
    // This fixture has a cover, which the test needs: without one there would be nothing to copy
    // and nothing to fail.
    const ImportPlan plan = target.Plan(Fixture("gcstar_music.gcs"));
    const QString notAFolder = target.catalog.filePath(S("images-file"));
    TestSupport::WriteFile(notAFolder, "a file where the image folder should be");
    // A plain file where the folder should be makes the copy fail. The result is -1, not 0, which
    // would mean that there was nothing new to store.
    EXPECT_EQ(RunImport(target.catalog.db(), plan, false, notAFolder), -1);
    // The post must not stay in the catalog without its cover.
    EXPECT_EQ(target.Count(), 0);
    EXPECT_TRUE(target.catalog.sink().messages.join(S("\n")).contains(S("could not be copied")));
    // A cancelled import copies nothing either.
    EXPECT_EQ(RunImport(target.catalog.db(), plan, false, target.images.path(),
                        [](qint64 done, qint64) { return done == 0; }),
              -1);
    EXPECT_EQ(target.Count(), 0);
    EXPECT_TRUE(QDir(target.images.path()).entryList(QDir::Files).isEmpty());
}

TEST(CollectionImportTest, ValuesAreNormalisedAsForTheCsvImport)
{
    // Minutes take up surplus seconds and whole hours: 4:60 becomes 5:00, and 1:02:03 becomes
    // 62:03. A bare number counts as seconds, so 207 is 3 * 60 + 27, or 3:27. Text that is not a
    // time stays as it is.
    const struct
    {
        const char *text, *length;
    } lengths[] = {{"4:60", "5:00"}, {"1:02:03", "62:03"}, {"207", "3:27"}, {"03:28", "3:28"}, {"abc", "abc"},
                   {"", ""}};
    for (const auto &c : lengths)
        EXPECT_EQ(ImportValues::NormalisedLength(S(c.text)), S(c.length)) << c.text;
    // Grades run up to 10, and -1 means no grade. A rating is scaled up from its own maximum: 4
    // out of 5 gives 8, and 2.5 out of 5 gives 5. In "8 / 10" the maximum in the text overrides
    // the 5 passed in. Zero, an empty text and a value above the maximum give -1.
    const struct
    {
        const char *rating;
        int scale, grade;
    } ratings[] = {{"8 / 10", 5, 8}, {"4", 5, 8}, {"3", 10, 3}, {"0", 5, -1}, {"", 10, -1}, {"11", 10, -1},
                   {"2.5", 5, 5}};
    for (const auto &c : ratings)
        EXPECT_EQ(ImportValues::GradeOf(S(c.rating), c.scale), c.grade) << c.rating;
    // Currency signs and names are dropped. A comma before the last two digits is the decimal
    // sign, and in "1.234,50" the point merely groups thousands.
    const struct
    {
        const char *price, *stored;
    } prices[] = {{"$11.98", "11.98"}, {"12,50 EUR", "12.50"}, {"€ 1.234,50", "1234.50"}, {"free", ""}};
    for (const auto &c : prices) {
        MusicItem item;
        // The expected return value follows from the table: true where a price is stored, false
        // for "free", which leaves the field empty.
        EXPECT_EQ(ImportValues::ApplyPrice(item, "purchaseprice", S(c.price)), *c.stored != 0) << c.price;
        EXPECT_EQ(item.purchasePrice, S(c.stored)) << c.price;
    }
    EXPECT_EQ(ImportValues::MediaTypeName(S("Compact Disc")), S("CD"));
    // A name without a known equivalent passes through unchanged.
    EXPECT_EQ(ImportValues::MediaTypeName(S("Vinyl")), S("Vinyl"));
    // The flag tells whether the day comes first. Both dates have a day above 12, so reading them
    // in the wrong order could not give a valid month.
    EXPECT_EQ(ImportValues::ParseDate(S("22/09/2009"), true).date(), QDate(2009, 9, 22));
    EXPECT_EQ(ImportValues::ParseDate(S("3/14/2018"), false).date(), QDate(2018, 3, 14));
}
