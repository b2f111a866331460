/*
 * Exports posts to a Tellico archive and checks the result by importing it back, by validating it
 * against the DTD, by cancelling or failing the export, and by exporting enough posts to be
 * written in parts. Catalogs, which the first three tests use, fills a source catalog and its
 * image folder from Posts and leaves a target catalog empty for the import. Posts are saved in one
 * order and exported in another, by title, so the tests map between the two. UnpackedXml unzips an
 * archive for the tests that look at the document itself.
 */
#include "TempCatalog.h"
#include "TestSupport.h"
#include "collection/CollectionImport.h"
#include "collection/TellicoExport.h"
#include "collection/ZipArchive.h"
#include "storage/LookupCache.h"
#include "storage/MusicRecord.h"
#include "storage/TrackRecord.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

const char kTellicoDtd[] = "/usr/share/tellico/tellico.dtd"; // Debian's tellico-data

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Midnight, so a format that carries only the date loses nothing on the way.
QDateTime Day(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

// A file that cannot be opened gives an empty array, just as an empty file does.
QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Posts that use every field the export writes, two with tracks, one on loan, one with a cover.
QVector<std::pair<MusicItem, CTrackArray>> Posts(const QString &coverName)
{
    MusicItem full;
    // The semicolon must not split the name in two, and the markup and quotes in the title must
    // come back unescaped.
    full.artistName = S("Björk; Guest");
    full.title = S("Début & <Other> \"Songs\"");
    full.number = 12;
    full.typeName = S("CD");
    full.year = 1993;
    full.genreName = S("Pop");
    full.subcatName = S("Trip hop");
    full.value = S("12.50");
    full.purchasedFromName = S("The Shop");
    full.purchaseDate = Day(2020, 1, 2);
    full.frontImage = coverName;
    // Not a parameter like the front image: Catalogs writes a file of exactly this name.
    full.backImage = S("back.png");
    full.length = S("48:12");
    full.contents = S("Liner notes\nin two lines");
    full.notes = S("Two\nlines");
    full.personName = S("Ann Smith");
    full.loanDate = Day(2024, 5, 6);
    full.returnDate = Day(2024, 6, 1);
    full.locationName = S("Shelf A");
    full.grade = 7;
    full.inCollection = 0;
    full.conditionName = S("Mint");
    full.purchasePrice = S("9.99");
    full.languageName = S("Icelandic");
    full.countryName = S("Iceland");
    full.url = S("https://example.org/debut");
    full.labelName = S("One Little Indian");
    full.labelNumber = S("TPLP31");
    full.studioName = S("Studio X");
    full.producerName = S("Nellee Hooper");
    full.ad = 4;
    full.engineerName = S("Engineer E");
    full.recordingDate = Day(1992, 8, 1);
    full.tourName = S("Début Tour");
    full.conductorName = S("Conductor C");
    full.orchestraName = S("Orchestra O");
    full.freedbId = S("a10b2c0d");
    full.barcode = S("5016958997028");
    full.mbid = S("2f6c0d8e-0000-4000-8000-000000000001");
    // The first track has an artist and the second has none, so the import must not give the
    // second one the post's artist.
    TrackItem first, second;
    first.title = S("Human Behaviour");
    first.artistName = S("Björk");
    first.length = S("4:12");
    first.trackNumber = 1;
    second.title = S("Crying");
    second.length = S("4:49");
    second.trackNumber = 2;

    MusicItem plain;
    plain.artistName = S("Abba");
    plain.title = S("Waterloo");
    // Grade and freedbId are set here explicitly, while the third post leaves both at their
    // MusicItem defaults.
    plain.grade = 0;
    plain.freedbId.clear();
    MusicItem graded;
    graded.artistName = S("Abba");
    graded.title = S("Arrival");
    graded.year = 1976;
    return {{full, {first, second}}, {plain, {}}, {graded, {first}}};
}

struct Catalogs
{
    // Members are built in this order, which makes target's sink the one installed last; the
    // failure test relies on that.
    CTempCatalog source;
    CTempCatalog target;
    QTemporaryDir sourceImages;
    QTemporaryDir targetImages;
    // In the order of Posts: 0 is the full post, 1 is Waterloo and 2 is Arrival.
    QVector<qint32> ids;

    Catalogs()
    {
        const QByteArray cover = ReadAll(TestSupport::FixturePath(S("collection/cover.png")));
        TestSupport::WriteFile(QDir(sourceImages.path()).filePath(S("debut.png")), cover);
        // The extra bytes give the back image other contents than the front one, so mixing up the
        // two would show.
        TestSupport::WriteFile(QDir(sourceImages.path()).filePath(S("back.png")), cover + "another image");
        for (auto [item, tracks] : Posts(S("debut.png")))
            ids << CMusicRecord().SaveItemWithTracks(source.db(), item, -1, tracks);
    }
    bool Export(const QString &path)
    {
        return ExportTellico(source.db(), ItemFilter(), S("title ASC"), false, path, sourceImages.path());
    }
};

// The tellico.xml of an exported archive.
QString UnpackedXml(const QString &archive, const QTemporaryDir &dir)
{
    QString error;
    // Returning the entry's name unchanged keeps the archive's own layout, with tellico.xml at the
    // top of dir and the images in their folder.
    EXPECT_TRUE(UnpackZip(archive, dir.path(), [](const QString &entry) { return entry; }, &error))
        << error.toStdString();
    return dir.filePath(S("tellico.xml"));
}

} // namespace

TEST(TellicoExportTest, ImportingTheExportBackGivesTheSamePosts)
{
    Catalogs catalogs;
    const QString archive = catalogs.source.filePath(S("music.tc"));
    ASSERT_TRUE(catalogs.Export(archive)) << catalogs.source.sink().messages.join(S("\n")).toStdString();

    ImportPlan plan;
    // Starts as Unknown, so the check below shows that planning recognised the format from the
    // archive.
    CollectionFormat format = CollectionFormat::Unknown;
    QString error;
    ASSERT_TRUE(PlanCollectionImport(catalogs.target.db(), archive, plan, format, &error)) << error.toStdString();
    EXPECT_EQ(format, CollectionFormat::Tellico);
    ASSERT_EQ(RunImport(catalogs.target.db(), plan, false, catalogs.targetImages.path()), 3);

    // In the export's order, by title: Arrival, Début, Waterloo.
    const qint32 sourceIds[] = {catalogs.ids.at(2), catalogs.ids.at(0), catalogs.ids.at(1)};
    // The target was empty, so its posts get the ids 1 to 3 in the archive's order. With i = 1,
    // for example, Début, the first post saved in the source, is compared with target id 2.
    for (int i = 0; i < 3; ++i) {
        MusicItem original, imported;
        CTrackArray originalTracks, importedTracks;
        ASSERT_TRUE(CMusicRecord().LoadItem(catalogs.source.db(), sourceIds[i], original).Value());
        ASSERT_TRUE(CMusicRecord().LoadItem(catalogs.target.db(), i + 1, imported).Value());
        SCOPED_TRACE(original.title.toStdString());
        for (QString MusicItem::*image : {&MusicItem::frontImage, &MusicItem::backImage}) {
            if ((original.*image).isEmpty())
                continue;
            // The import may store an image under another name, so the contents are compared
            // instead. The original name is then copied over, which lets the comparison of whole
            // items below still cover every other field.
            EXPECT_EQ(ReadAll(QDir(catalogs.targetImages.path()).filePath(imported.*image)),
                      ReadAll(QDir(catalogs.sourceImages.path()).filePath(original.*image)));
            imported.*image = original.*image;
        }
        EXPECT_TRUE(imported == original) << "imported " << imported.notes.toStdString();
        ASSERT_TRUE(CTrackRecord().GetTracks(catalogs.source.db(), sourceIds[i], originalTracks));
        ASSERT_TRUE(CTrackRecord().GetTracks(catalogs.target.db(), i + 1, importedTracks));
        ASSERT_EQ(importedTracks.size(), originalTracks.size());
        for (int t = 0; t < originalTracks.size(); ++t) {
            EXPECT_EQ(importedTracks.at(t).title, originalTracks.at(t).title);
            EXPECT_EQ(importedTracks.at(t).artistName, originalTracks.at(t).artistName);
            EXPECT_EQ(importedTracks.at(t).length, originalTracks.at(t).length);
            EXPECT_EQ(importedTracks.at(t).trackNumber, originalTracks.at(t).trackNumber);
        }
    }
}

TEST(TellicoExportTest, TheExportIsValidAgainstTellicosDtd)
{
    const QString xmllint = QStandardPaths::findExecutable(S("xmllint"));
    if (!QFile::exists(QLatin1String(kTellicoDtd)) || xmllint.isEmpty())
        GTEST_SKIP() << "Tellico's DTD (Debian tellico-data) or xmllint (libxml2-utils) is not installed";
    Catalogs catalogs;
    const QString archive = catalogs.source.filePath(S("music.tc"));
    ASSERT_TRUE(catalogs.Export(archive));
    QTemporaryDir unpacked;
    const QString xml = UnpackedXml(archive, unpacked);
    // The posts name images, so the archive must hold an images folder beside the document.
    EXPECT_TRUE(QFile::exists(unpacked.filePath(S("images"))));

    // The document names the DTD by its public identifier; a catalog maps it to the local copy.
    const QString catalog = unpacked.filePath(S("catalog.xml"));
    // The DTD's path begins with a slash, which completes the file URI started in the text before
    // it.
    TestSupport::WriteFile(catalog, QByteArray("<?xml version=\"1.0\"?>\n"
                                               "<catalog xmlns=\"urn:oasis:names:tc:entity:xmlns:xml:catalog\">\n"
                                               " <public publicId=\"-//Robby Stephenson/DTD Tellico V11.0//EN\" "
                                               "uri=\"file://")
                                        + kTellicoDtd + "\"/>\n</catalog>\n");
    QProcess lint;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // libxml2 reads this variable for the list of catalogs to use, so the public identifier leads
    // to the installed DTD.
    environment.insert(S("XML_CATALOG_FILES"), catalog);
    lint.setProcessEnvironment(environment);
    // With --valid a breach of the DTD makes the exit code non-zero, --nonet keeps xmllint from
    // fetching anything over the network, and --noout leaves out the copy of the document.
    lint.start(xmllint, {S("--noout"), S("--nonet"), S("--valid"), xml});
    ASSERT_TRUE(lint.waitForFinished(60000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();
}

TEST(TellicoExportTest, ACancelledOrFailedExportLeavesTheOldFile)
{
    Catalogs catalogs;
    const QString archive = catalogs.source.filePath(S("music.tc"));
    TestSupport::WriteFile(archive, "the old file");
    // The last argument is the progress callback; returning false cancels the export. The old file
    // must then still hold its text, so a new archive may take its place only once it is complete.
    EXPECT_FALSE(ExportTellico(catalogs.source.db(), ItemFilter(), S("title ASC"), false, archive,
                               catalogs.sourceImages.path(), [](qint64, qint64) { return false; }));
    EXPECT_EQ(ReadAll(archive), QByteArray("the old file"));
    EXPECT_FALSE(catalogs.Export(catalogs.source.filePath(S("no-such-folder/music.tc"))));
    // The sink installed last (the target catalog's) hears why.
    EXPECT_TRUE(catalogs.target.sink().messages.join(S("\n")).contains(S("no-such-folder")))
        << catalogs.target.sink().messages.join(S("\n")).toStdString();
}

TEST(TellicoExportTest, AnExportMadeInPartsOnSeveralConnectionsKeepsTheListsOrder)
{
    CTempCatalog catalog;
    QTemporaryDir images;
    constexpr int kPosts = 2600; // enough for workers and several parts
    {
        // One transaction for all the posts saves a commit for each of them.
        CTransaction transaction(*catalog.db());
        CLookupCache lookups;
        for (int i = 0; i < kPosts; ++i) {
            MusicItem item;
            item.artistName = S("Artist %1").arg(i % 7);
            // Padded to five digits, so that sorting as text matches sorting by number: 00999
            // comes before 01000.
            item.title = S("Title %1").arg(i, 5, 10, QLatin1Char('0'));
            // Posts 0, 100, and so on up to 2500 are on loan, which makes the 26 borrowers counted
            // below.
            item.personName = i % 100 == 0 ? S("Borrower %1").arg(i) : QString();
            ASSERT_NE(CMusicRecord().SaveItem(catalog.db(), item, -1, lookups), -1);
        }
        // Must come before the export, since other connections see only committed rows.
        ASSERT_TRUE(transaction.Commit());
    }
    const QString archive = catalog.filePath(S("many.tc"));
    ASSERT_TRUE(ExportTellico(catalog.db(), ItemFilter(), S("title DESC"), false, archive, images.path()));
    QTemporaryDir unpacked;
    const QByteArray xml = ReadAll(UnpackedXml(archive, unpacked));
    EXPECT_EQ(xml.count("<entry id="), kPosts);
    // The blank after the name keeps an enclosing borrowers element out of the count.
    EXPECT_EQ(xml.count("<borrower "), kPosts / 100);
    // Entry n is the list's n-th post.
    for (const int n : {1, 500, 501, kPosts}) {
        // Titles run downwards from 02599, so entry n holds the number 2600 - n: entry 1 has 02599
        // and entry 2600 has 00000. Only the 200 bytes from the entry's opening tag are searched
        // for it.
        const qsizetype at = xml.indexOf("<entry id=\"" + QByteArray::number(n) + "\">");
        ASSERT_GE(at, 0) << n;
        EXPECT_EQ(xml.mid(at, 200).contains("<title>Title " + QString::number(kPosts - n).rightJustified(5, u'0').toLatin1()
                                            + "</title>"),
                  true)
            << n;
    }
}
