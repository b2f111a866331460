// Bringing in a folder of tagged audio files: the import, covers, duplicates, problems, Cancel.
#include "MusicFolder.h"
#include "QStringPrinter.h"
#include "TempCatalog.h"
#include "TestSupport.h"
#include "musicfolder/FolderImport.h"
#include "storage/MusicRecord.h"
#include "storage/TrackRecord.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using AudioFixtures::Kind;
using AudioFixtures::Tags;
using TestSupport::CMusicFolder;
using TestSupport::CTempCatalog;
using TestSupport::PlanFolder;
using TestSupport::PostLines;
using TestSupport::TrackTags;

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// A table name can't be a bound parameter, so it is put into the SQL text; pass fixed names here.
// A query without a row gives -1, which differs from the 0 of an empty table.
qint64 CountRows(CDatabase *db, const char *table)
{
    CStatement stmt = db->Prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    return stmt.Next() ? stmt.ColumnInt(0) : -1;
}

// Sorting by id gives the posts in the order they were saved, which the cover list in the first
// test relies on.
QVector<qint32> ItemIds(CDatabase *db)
{
    QVector<qint32> ids;
    CStatement stmt = db->Prepare(QStringLiteral("SELECT music_id FROM music ORDER BY music_id"));
    while (stmt.Next())
        ids << qint32(stmt.ColumnInt(0));
    return ids;
}

// A file that can't be opened gives an empty array, so compare the result with content that is not
// empty.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Five albums cover the places a front cover can come from: an embedded picture, an image file
// beside the tracks, or neither. The posts are then read back from the catalog and the copied
// images from the disk.
TEST(FolderImport, ImportSavesPostsTracksAndCovers)
{
    CTempCatalog catalog;
    CMusicFolder folder;
    const QByteArray png = AudioFixtures::TinyPng();
    // These bytes differ from the PNG, so the content checks at the end show which source a cover
    // was taken from.
    const QByteArray jpeg = QByteArray::fromHex("FFD8FFE000104A464946") + QByteArray(20, 'j');
    Tags embedded = TrackTags("One", "Ann", "Embedded", "", "1");
    embedded.frontCover = png;
    // The lengths of 61 and 62 seconds are checked below as 1:02 for the second track and 2:03 for
    // the album.
    folder.Add(S("Embedded/1.mp3"), Kind::Mp3, 61, embedded);
    folder.Add(S("Embedded/2.mp3"), Kind::Mp3, 62, TrackTags("Two", "Ann", "Embedded", "", "2"));
    folder.AddFile(S("Embedded/cover.jpg"), jpeg); // the embedded picture comes first
    Tags inM4a = TrackTags("One", "Bo", "In MP4", "", "1");
    inM4a.frontCover = png;
    folder.Add(S("InMp4/1.m4a"), Kind::M4a, 3, inM4a);
    folder.Add(S("FromFile/1.flac"), Kind::Flac, 3, TrackTags("One", "Cy", "From File", "", "1"));
    // Name and extension are in mixed case: the file must still be found as a cover, and its
    // extension keeps its capitals in the copy.
    folder.AddFile(S("FromFile/Folder.JPG"), jpeg);
    Tags other = TrackTags("One", "Di", "Not Front", "", "1");
    other.frontCover = png;
    other.coverNotFront = true;
    folder.Add(S("NotFront/1.flac"), Kind::Flac, 3, other);
    folder.AddFile(S("NotFront/front.png"), png);
    // Neither a tag nor a file offers a cover here, so the post's frontImage stays empty.
    folder.Add(S("Bare/1.ogg"), Kind::OggVorbis, 3, TrackTags("One", "Ed", "Bare", "", "1"));
    const QString images = catalog.filePath(S("images"));

    const FolderImportPlan plan = PlanFolder(catalog.db(), folder.Path());
    ASSERT_EQ(plan.items.size(), 5);
    // The flag decides whether duplicates are imported too; with false they are left out. The
    // result is the number of posts saved.
    EXPECT_EQ(RunImport(catalog.db(), plan, false, images), 5);

    QStringList covers;
    for (const qint32 id : ItemIds(catalog.db())) {
        MusicItem item;
        ASSERT_TRUE(CMusicRecord().LoadItem(catalog.db(), id, item).Value());
        covers << item.title + S(": ") + item.frontImage;
        if (item.title == S("Embedded")) {
            CTrackArray tracks;
            ASSERT_TRUE(CTrackRecord().GetTracks(catalog.db(), id, tracks));
            ASSERT_EQ(tracks.size(), 2);
            EXPECT_EQ(tracks.at(1).title, S("Two"));
            EXPECT_EQ(tracks.at(1).length, S("1:02"));
            EXPECT_EQ(tracks.at(1).audioFile, folder.FilePath(S("Embedded/2.mp3")));
            // The album length is the sum of its tracks: 61 + 62 = 123 seconds, written as 2:03.
            EXPECT_EQ(item.length, S("2:03"));
        }
    }
    // The posts come in alphabetical order of their folders, not in the order the files were
    // added. Spaces in a title become underscores in the image name, as in From_File(Front).JPG.
    EXPECT_EQ(covers, QStringList({S("Bare: "), S("Embedded: Embedded(Front).png"), S("From File: From_File(Front).JPG"),
                                   S("In MP4: In_MP4(Front).png"), S("Not Front: Not_Front(Front).png")}));
    EXPECT_EQ(Contents(QDir(images).filePath(S("Embedded(Front).png"))), png);
    EXPECT_EQ(Contents(QDir(images).filePath(S("From_File(Front).JPG"))), jpeg);
}

TEST(FolderImport, AFileThatCannotBeReadIsListedAndTheRestGoesOn)
{
    CTempCatalog catalog;
    CMusicFolder folder;
    // The three files that are not music are treated differently: noise.mp3 is listed as unread
    // because of its extension, while notes.txt and the hidden folder are passed over without a
    // word.
    folder.AddFile(S("broken/noise.mp3"), QByteArray(3000, '\x5a'));
    folder.AddFile(S("broken/notes.txt"), "not music, not listed");
    folder.AddFile(S(".hidden/skip.mp3"), "hidden entries are left out");
    folder.Add(S("Good/1.flac"), Kind::Flac, 3, TrackTags("One", "Fay", "Good", "", "1"));

    const FolderImportPlan plan = PlanFolder(catalog.db(), folder.Path());
    EXPECT_EQ(PostLines(plan), QStringList{S("Fay - Good: 1 One")});
    ASSERT_EQ(plan.unreadFiles.size(), 1);
    // With true the summary names the files and the reason, with false it stops at the counts. The
    // noun follows the number: "1 album" but "0 duplicates".
    EXPECT_EQ(FolderImportSummary(plan, true),
              S("1 album new, 0 duplicates, 1 file not read: broken/noise.mp3 (not an audio file)"));
    EXPECT_EQ(FolderImportSummary(plan, false), S("1 album new, 0 duplicates, 1 file not read"));
}

TEST(FolderImport, LoopingLinksAreSkippedAndListed)
{
    CTempCatalog catalog;
    CMusicFolder folder;
    folder.Add(S("A/1.flac"), Kind::Flac, 3, TrackTags("One", "Gil", "Alpha", "", "1"));
    // QFile::link takes the target first and the link second. This link leads from inside A back
    // to the top folder, so following it would never end.
    ASSERT_TRUE(QFile::link(folder.Path(), folder.FilePath(S("A/loop"))));
    // This one is no loop, but it leads to A a second time and would bring in the same tracks
    // twice. It therefore gets a reason of its own in the summary.
    ASSERT_TRUE(QFile::link(folder.FilePath(S("A")), folder.FilePath(S("B again"))));

    const FolderImportPlan plan = PlanFolder(catalog.db(), folder.Path());
    EXPECT_EQ(PostLines(plan), QStringList{S("Gil - Alpha: 1 One")});
    ASSERT_EQ(plan.skippedFolders.size(), 2);
    EXPECT_EQ(FolderImportSummary(plan, true),
              S("1 album new, 0 duplicates, 0 files not read, 2 folders skipped: A/loop (symlink loop), "
                "B again (a link to a folder already read)"));
}

TEST(FolderImport, AFolderThatCannotBeReadIsSkippedAndListed)
{
    // Root can read a folder whatever its permission bits say, so the failure this test needs
    // can't be produced there.
    if (geteuid() == 0)
        GTEST_SKIP() << "every folder is readable to root";
    CTempCatalog catalog;
    CMusicFolder folder;
    folder.Add(S("Open/1.flac"), Kind::Flac, 3, TrackTags("One", "Hal", "Open", "", "1"));
    folder.Add(S("Shut/1.flac"), Kind::Flac, 3, TrackTags("One", "Hal", "Shut", "", "1"));
    // An empty permission set takes away all access to the folder, its owner's included.
    ASSERT_TRUE(QFile::setPermissions(folder.FilePath(S("Shut")), QFileDevice::Permissions()));
    const FolderImportPlan plan = PlanFolder(catalog.db(), folder.Path());
    // Access is given back before the checks, so the folder can be emptied and removed afterwards
    // even if one of them fails.
    QFile::setPermissions(folder.FilePath(S("Shut")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(PostLines(plan), QStringList{S("Hal - Open: 1 One")});
    EXPECT_EQ(FolderImportSummary(plan, true),
              S("1 album new, 0 duplicates, 0 files not read, 1 folder skipped: Shut (cannot be read: Permission denied)"));
}

// Runs the import twice on the same folder and compares the catalog file byte for byte through its
// hash, which also catches changes that the row counts would not show.
TEST(FolderImport, AgainFindsNothingNewAndChangesNothing)
{
    CTempCatalog catalog;
    CMusicFolder folder;
    Tags tags = TrackTags("One", "Ivy", "Again", "", "1");
    tags.frontCover = AudioFixtures::TinyPng();
    folder.Add(S("Again/1.opus"), Kind::Opus, 3, tags);
    folder.Add(S("Again/2.opus"), Kind::Opus, 3, TrackTags("Two", "Ivy", "Again", "", "2"));
    const QString images = catalog.filePath(S("images"));
    ASSERT_EQ(RunImport(catalog.db(), PlanFolder(catalog.db(), folder.Path()), false, images), 1);
    // The hash is taken from the file on disk, so the catalog is closed first to have its writes
    // finished. The same is done before the second hash.
    catalog.Close();
    const QByteArray before = TestSupport::FileHash(catalog.path());
    ASSERT_TRUE(catalog.Reopen());

    const FolderImportPlan again = PlanFolder(catalog.db(), folder.Path());
    EXPECT_EQ(FolderImportSummary(again, true), S("0 albums new, 1 duplicate, 0 files not read"));
    // Having nothing to import is a success with 0 posts, distinct from the -1 of a failed or
    // cancelled run.
    EXPECT_EQ(RunImport(catalog.db(), again, false, images), 0);
    EXPECT_EQ(CountRows(catalog.db(), "music"), 1);
    EXPECT_EQ(CountRows(catalog.db(), "tracks"), 2);
    EXPECT_EQ(QDir(images).entryList(QDir::Files).size(), 1);
    catalog.Close();
    EXPECT_EQ(TestSupport::FileHash(catalog.path()), before);
}

// Three stored posts each match one album of the folder in a different way, and the fourth album
// matches none.
TEST(FolderImport, AnAlbumIsADuplicateByAlbumIdNamesOrFiles)
{
    CTempCatalog catalog;
    CMusicFolder folder;
    Tags byId = TrackTags("One", "Jo", "By Id", "", "1");
    byId.mbid = S("11111111-2222-4333-8444-555555555555");
    folder.Add(S("ById/1.flac"), Kind::Flac, 3, byId);
    folder.Add(S("ByName/1.flac"), Kind::Flac, 3, TrackTags("One", "Kim", "By Name", "", "1"));
    // Keeps the path of the added file, which a stored track will name below as its audio file.
    const QString known = folder.Add(S("ByFile/1.flac"), Kind::Flac, 3, TrackTags("One", "Lu", "By File", "", "1"));
    folder.Add(S("New/1.flac"), Kind::Flac, 3, TrackTags("One", "Mo", "New", "", "1"));
    const CMusicRecord record;
    MusicItem withId;
    // Artist and title differ from the tags on purpose, so the album id is what has to match.
    withId.artistName = S("Someone");
    withId.title = S("Retitled");
    withId.mbid = S("11111111-2222-4333-8444-555555555555");
    CTrackArray none;
    ASSERT_NE(record.SaveItemWithTracks(catalog.db(), withId, -1, none), -1);
    MusicItem named;
    // Spaces around the name and a different case must not matter: " KIM " matches "Kim" and "by
    // name" matches "By Name".
    named.artistName = S(" KIM ");
    named.title = S("by name");
    ASSERT_NE(record.SaveItemWithTracks(catalog.db(), named, -1, none), -1);
    MusicItem renamed;
    renamed.artistName = S("Lu");
    // The title no longer matches the tag "By File", and no album id is set, so the link to the
    // known audio file has to give the duplicate away.
    renamed.title = S("Renamed");
    CTrackArray tracks(1);
    tracks[0].title = S("One");
    tracks[0].audioFile = known;
    ASSERT_NE(record.SaveItemWithTracks(catalog.db(), renamed, -1, tracks), -1);

    const FolderImportPlan plan = PlanFolder(catalog.db(), folder.Path());
    // The flags stand in the same order as the plan's albums; New comes last and is the one not
    // yet in the catalog.
    EXPECT_EQ(plan.duplicate, QVector<bool>({true, true, true, false}));
    // With true the duplicates are imported as well, so 4 posts join the 3 saved above and make 7.
    EXPECT_EQ(RunImport(catalog.db(), plan, true, catalog.filePath(S("images"))), 4);
    EXPECT_EQ(CountRows(catalog.db(), "music"), 7);
}

// Cancels once while planning and once while importing. A progress callback asks for the stop by
// returning false.
TEST(FolderImport, CancelLeavesTheCatalogAndImageFolderAsTheyWere)
{
    CTempCatalog catalog;
    CMusicFolder folder;
    for (const char *album : {"First", "Second", "Third"}) {
        Tags tags = TrackTags("One", "Nia", album, "", "1");
        tags.frontCover = AudioFixtures::TinyPng();
        folder.Add(S(album) + S("/1.mp3"), Kind::Mp3, 3, tags);
    }
    FolderImportPlan plan;
    QString error;
    // The callback agrees while done is 0 and stops at the first step after that. Cancelling
    // leaves the plan empty and sets no error text, which keeps it apart from a failure.
    EXPECT_EQ(PlanFolderImport(catalog.db(), folder.Path(), plan, error, [](qint64 done, qint64) { return done == 0; }),
              ScanOutcome::Cancelled);
    EXPECT_TRUE(plan.items.isEmpty());
    EXPECT_TRUE(error.isEmpty());

    plan = PlanFolder(catalog.db(), folder.Path());
    const QString images = catalog.filePath(S("images"));
    // Lets the import start and stops it when done reaches 2, so anything saved or copied by then
    // has to be taken back: no posts, no tracks and no images may remain.
    EXPECT_EQ(RunImport(catalog.db(), plan, false, images, [](qint64 done, qint64) { return done < 2; }), -1);
    EXPECT_EQ(CountRows(catalog.db(), "music"), 0);
    EXPECT_EQ(CountRows(catalog.db(), "tracks"), 0);
    EXPECT_TRUE(QDir(images).entryList(QDir::Files).isEmpty());
}

TEST(FolderImport, FailuresSayWhatAndChangeNothing)
{
    CTempCatalog catalog;
    CMusicFolder folder;
    Tags tags = TrackTags("One", "Oz", "Covered", "", "1");
    tags.frontCover = AudioFixtures::TinyPng();
    folder.Add(S("Covered/1.mp3"), Kind::Mp3, 3, tags);

    FolderImportPlan plan;
    QString error;
    EXPECT_EQ(PlanFolderImport(catalog.db(), folder.FilePath(S("missing")), plan, error), ScanOutcome::Failed);
    EXPECT_EQ(error, folder.FilePath(S("missing")) + S(" is not a folder."));

    // The image folder's place is taken by a file.
    const QString blocked = folder.AddFile(S("images"), "a file");
    // Planning succeeds even though the image folder can't be used; the fault shows when RunImport
    // has to copy the cover.
    plan = PlanFolder(catalog.db(), folder.Path());
    EXPECT_EQ(RunImport(catalog.db(), plan, false, blocked), -1);
    // Must be an ASSERT, because last() may not be called on an empty list.
    ASSERT_FALSE(catalog.sink().messages.isEmpty());
    EXPECT_TRUE(catalog.sink().messages.last().endsWith(S(" could not be copied into the image folder ") + blocked + S(".")))
        << catalog.sink().messages.last().toStdString();
    // The failed cover copy must keep its post out of the catalog as well.
    EXPECT_EQ(CountRows(catalog.db(), "music"), 0);
}
