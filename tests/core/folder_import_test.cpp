// Bringing in a folder of tagged audio files: albums, fields, covers, duplicates, problems.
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

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

Tags T(const char *title, const char *artist, const char *album, const char *albumArtist = "",
       const char *track = "", const char *disc = "")
{
    Tags tags;
    tags.title = S(title);
    tags.artist = S(artist);
    tags.album = S(album);
    tags.albumArtist = S(albumArtist);
    tags.track = S(track);
    tags.disc = S(disc);
    return tags;
}

Tags Compilation(Tags tags)
{
    tags.compilation = true;
    return tags;
}

FolderImportPlan Plan(CDatabase *db, const QString &folder)
{
    FolderImportPlan plan;
    QString error;
    EXPECT_EQ(PlanFolderImport(db, folder, plan, error), ScanOutcome::Done) << error.toStdString();
    return plan;
}

// "Artist - Title: 1 Song (Track Artist), 2 Other" for each post of the plan.
QStringList Posts(const FolderImportPlan &plan)
{
    QStringList posts;
    for (int i = 0; i < plan.items.size(); ++i) {
        QStringList tracks;
        for (const TrackItem &track : plan.tracks.at(i))
            tracks << QStringLiteral("%1 %2").arg(track.trackNumber).arg(track.title)
                          + (track.artistName.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(track.artistName));
        posts << QStringLiteral("%1 - %2: %3").arg(plan.items.at(i).artistName, plan.items.at(i).title, tracks.join(S(", ")));
    }
    return posts;
}

qint64 CountRows(CDatabase *db, const char *table)
{
    CStatement stmt = db->Prepare(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    return stmt.Next() ? stmt.ColumnInt(0) : -1;
}

QVector<qint32> ItemIds(CDatabase *db)
{
    QVector<qint32> ids;
    CStatement stmt = db->Prepare(QStringLiteral("SELECT music_id FROM music ORDER BY music_id"));
    while (stmt.Next())
        ids << qint32(stmt.ColumnInt(0));
    return ids;
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct GroupingCase
{
    const char *name;
    std::vector<std::pair<const char *, Tags>> files;
    QStringList posts;
};

} // namespace

TEST(FolderImport, FilesMakeOnePostPerAlbum)
{
    const GroupingCase cases[] = {
        {"album artist present",
         {{"Alb/1.flac", T("One", "Guest", "Alb", "Band", "1")}, {"Alb/2.flac", T("Two", "Band", "Alb", "Band", "2")}},
         {S("Band - Alb: 1 One (Guest), 2 Two")}},
        {"album artist absent",
         {{"R/b.mp3", T("Bee", "Solo", "Record", "", "2/9")}, {"R/a.mp3", T("Ay", "Solo", "Record", "", "1/9")}},
         {S("Solo - Record: 1 Ay, 2 Bee")}},
        {"compilation flag, across folders",
         {{"H/1/x.ogg", Compilation(T("Ex", "Pia", "Hits", "", "1"))},
          {"H/2/y.ogg", Compilation(T("Why", "Quo", "Hits", "", "2"))}},
         {S("Various Artists - Hits: 1 Ex (Pia), 2 Why (Quo)")}},
        {"compilation flag beats an album artist",
         {{"C/1.m4a", Compilation(T("Ex", "Pia", "Mix", "DJ Set", "1"))}},
         {S("Various Artists - Mix: 1 Ex (Pia)")}},
        {"several artists and no album artist in one folder",
         {{"V/1.opus", T("Ex", "Pia", "Sampler", "", "1")}, {"V/2.opus", T("Why", "Quo", "Sampler", "", "2")}},
         {S("Various Artists - Sampler: 1 Ex (Pia), 2 Why (Quo)")}},
        {"two discs in disc folders, numbered on",
         {{"D/CD2/1.mp3", T("Third", "Duo", "Double", "", "1", "2/2")},
          {"D/CD1/2.mp3", T("Second", "Duo", "Double", "", "2", "1/2")},
          {"D/CD1/1.mp3", T("First", "Duo", "Double", "", "1", "1/2")}},
         {S("Duo - Double: 1 First, 2 Second, 3 Third")}},
        {"no album tag: one post per folder, titles from the tags or the file names",
         {{"Loose Songs/02 - Second Song.wav", T("", "Zed", "")}, {"Loose Songs/b.wav", T("Tagged", "Zed", "", "", "1")}},
         {S("Zed - Loose Songs: 1 Tagged, 2 Second Song")}},
        {"the same title by two artists",
         {{"A/1.flac", T("Ex", "Amy", "Greatest Hits", "", "1")}, {"B/1.flac", T("Why", "Ben", "Greatest Hits", "", "1")}},
         {S("Amy - Greatest Hits: 1 Ex"), S("Ben - Greatest Hits: 1 Why")}},
        {"the album artist on some tracks only",
         {{"M/1.flac", T("Ex", "Kai", "Mixed", "Kai", "1")}, {"M/2.flac", T("Why", "Kai", "Mixed", "", "2")},
          {"M/3.flac", T("Zed", "Guest", "Mixed", "", "3")}},
         {S("Kai - Mixed: 1 Ex, 2 Why, 3 Zed (Guest)")}},
        {"two album artists, one title, one folder",
         {{"F/1.flac", T("Ex", "Amy", "Hits", "Amy", "1")}, {"F/2.flac", T("Why", "Ben", "Hits", "Ben", "1")}},
         {S("Amy - Hits: 1 Ex"), S("Ben - Hits: 1 Why")}},
        {"names compare ignoring case",
         {{"E/1.flac", T("Ex", "ÅSA", "Ör", "", "1")}, {"E/2.flac", T("Why", "åsa", "ör", "", "2")}},
         {S("ÅSA - Ör: 1 Ex, 2 Why")}},
    };
    for (const GroupingCase &test : cases) {
        SCOPED_TRACE(test.name);
        CTempCatalog catalog;
        CMusicFolder folder;
        for (const auto &[path, tags] : test.files)
            folder.Add(S(path), QString::fromLatin1(path).endsWith(S(".wav")) ? Kind::Wav
                               : QString::fromLatin1(path).endsWith(S(".mp3")) ? Kind::Mp3
                               : QString::fromLatin1(path).endsWith(S(".ogg")) ? Kind::OggVorbis
                               : QString::fromLatin1(path).endsWith(S(".m4a")) ? Kind::M4a
                               : QString::fromLatin1(path).endsWith(S(".opus")) ? Kind::Opus
                                                                                 : Kind::Flac,
                       2, tags);
        EXPECT_EQ(Posts(Plan(catalog.db(), folder.Path())), test.posts);
    }
}

TEST(FolderImport, EveryFormatGivesItsFieldsAndLength)
{
    struct FormatCase
    {
        const char *name;
        Kind kind;
        int id3Version;
        bool extendedTags; // label, catalog number, barcode, album id, lyrics, album artist
    } const cases[] = {
        {"WAV", Kind::Wav, 4, true},          {"AIFF", Kind::Aiff, 4, true},   {"MP3, ID3v2.4", Kind::Mp3, 4, true},
        {"MP3, ID3v2.3", Kind::Mp3, 3, true}, {"MP3, ID3v1", Kind::Mp3, 1, false}, {"FLAC", Kind::Flac, 4, true},
        {"Ogg Vorbis", Kind::OggVorbis, 4, true}, {"Opus", Kind::Opus, 4, true}, {"M4A", Kind::M4a, 4, true},
    };
    for (const FormatCase &test : cases) {
        SCOPED_TRACE(test.name);
        CTempCatalog catalog;
        CMusicFolder folder;
        Tags tags = T("Song", "Singer", "Album", test.extendedTags ? "Singer" : "", "3");
        tags.date = test.id3Version == 1 ? S("2001") : S("2001-05-03"); // ID3v1 holds a year alone
        tags.genre = S("Rock");
        tags.label = S("Label One");
        tags.catalogNumber = S("CAT-7");
        tags.barcode = S("0123456789012");
        tags.mbid = S("8a3f0c1e-0000-4000-8000-00000000beef");
        tags.lyrics = S("La la la");
        tags.id3Version = test.id3Version;
        const QString path = folder.Add(S("Album/song.") + AudioFixtures::Extension(test.kind), test.kind, 65, tags);

        const FolderImportPlan plan = Plan(catalog.db(), folder.Path());
        ASSERT_EQ(plan.items.size(), 1);
        ASSERT_EQ(plan.tracks.at(0).size(), 1);
        const MusicItem &item = plan.items.at(0);
        const TrackItem &track = plan.tracks.at(0).at(0);
        EXPECT_EQ(item.artistName, S("Singer"));
        EXPECT_EQ(item.title, S("Album"));
        EXPECT_EQ(item.year, 2001);
        EXPECT_EQ(item.genreName, S("Rock"));
        EXPECT_EQ(item.typeName, S("Digital Media"));
        EXPECT_EQ(item.length, S("1:05"));
        EXPECT_EQ(track.trackNumber, 3);
        EXPECT_EQ(track.title, S("Song"));
        EXPECT_EQ(track.length, S("1:05"));
        EXPECT_EQ(track.year, 2001);
        EXPECT_EQ(track.genreName, S("Rock"));
        EXPECT_EQ(track.audioFile, path);
        if (test.extendedTags) {
            EXPECT_EQ(item.labelName, S("Label One"));
            EXPECT_EQ(item.labelNumber, S("CAT-7"));
            EXPECT_EQ(item.barcode, S("0123456789012"));
            EXPECT_EQ(item.mbid, S("8a3f0c1e-0000-4000-8000-00000000beef"));
            EXPECT_EQ(track.lyrics, S("La la la"));
        }
        EXPECT_EQ(plan.folders, QVector<QString>{S("Album")});
    }
}

TEST(FolderImport, ImportSavesPostsTracksAndCovers)
{
    CTempCatalog catalog;
    CMusicFolder folder;
    const QByteArray png = AudioFixtures::TinyPng();
    const QByteArray jpeg = QByteArray::fromHex("FFD8FFE000104A464946") + QByteArray(20, 'j');
    Tags embedded = T("One", "Ann", "Embedded", "", "1");
    embedded.frontCover = png;
    folder.Add(S("Embedded/1.mp3"), Kind::Mp3, 61, embedded);
    folder.Add(S("Embedded/2.mp3"), Kind::Mp3, 62, T("Two", "Ann", "Embedded", "", "2"));
    folder.AddFile(S("Embedded/cover.jpg"), jpeg); // the embedded picture comes first
    Tags inM4a = T("One", "Bo", "In MP4", "", "1");
    inM4a.frontCover = png;
    folder.Add(S("InMp4/1.m4a"), Kind::M4a, 3, inM4a);
    folder.Add(S("FromFile/1.flac"), Kind::Flac, 3, T("One", "Cy", "From File", "", "1"));
    folder.AddFile(S("FromFile/Folder.JPG"), jpeg);
    Tags other = T("One", "Di", "Not Front", "", "1");
    other.frontCover = png;
    other.coverNotFront = true;
    folder.Add(S("NotFront/1.flac"), Kind::Flac, 3, other);
    folder.AddFile(S("NotFront/front.png"), png);
    folder.Add(S("Bare/1.ogg"), Kind::OggVorbis, 3, T("One", "Ed", "Bare", "", "1"));
    const QString images = catalog.filePath(S("images"));

    const FolderImportPlan plan = Plan(catalog.db(), folder.Path());
    ASSERT_EQ(plan.items.size(), 5);
    EXPECT_EQ(RunImport(catalog.db(), plan, false, images), 5);

    QStringList covers;
    for (const qint32 id : ItemIds(catalog.db())) {
        MusicItem item;
        ASSERT_TRUE(CMusicRecord().LoadItem(catalog.db(), id, item));
        covers << item.title + S(": ") + item.frontImage;
        if (item.title == S("Embedded")) {
            CTrackArray tracks;
            ASSERT_TRUE(CTrackRecord().GetTracks(catalog.db(), id, tracks));
            ASSERT_EQ(tracks.size(), 2);
            EXPECT_EQ(tracks.at(1).title, S("Two"));
            EXPECT_EQ(tracks.at(1).length, S("1:02"));
            EXPECT_EQ(tracks.at(1).audioFile, folder.FilePath(S("Embedded/2.mp3")));
            EXPECT_EQ(item.length, S("2:03"));
        }
    }
    EXPECT_EQ(covers, QStringList({S("Bare: "), S("Embedded: Embedded(Front).png"), S("From File: From_File(Front).JPG"),
                                   S("In MP4: In_MP4(Front).png"), S("Not Front: Not_Front(Front).png")}));
    EXPECT_EQ(Contents(QDir(images).filePath(S("Embedded(Front).png"))), png);
    EXPECT_EQ(Contents(QDir(images).filePath(S("From_File(Front).JPG"))), jpeg);
}

TEST(FolderImport, AFileThatCannotBeReadIsListedAndTheRestGoesOn)
{
    CTempCatalog catalog;
    CMusicFolder folder;
    folder.AddFile(S("broken/noise.mp3"), QByteArray(3000, '\x5a'));
    folder.AddFile(S("broken/notes.txt"), "not music, not listed");
    folder.AddFile(S(".hidden/skip.mp3"), "hidden entries are left out");
    folder.Add(S("Good/1.flac"), Kind::Flac, 3, T("One", "Fay", "Good", "", "1"));

    const FolderImportPlan plan = Plan(catalog.db(), folder.Path());
    EXPECT_EQ(Posts(plan), QStringList{S("Fay - Good: 1 One")});
    ASSERT_EQ(plan.unreadFiles.size(), 1);
    EXPECT_EQ(FolderImportSummary(plan, true),
              S("1 album new, 0 duplicates, 1 file not read: broken/noise.mp3 (not an audio file)"));
    EXPECT_EQ(FolderImportSummary(plan, false), S("1 album new, 0 duplicates, 1 file not read"));
}

TEST(FolderImport, LoopingLinksAreSkippedAndListed)
{
    CTempCatalog catalog;
    CMusicFolder folder;
    folder.Add(S("A/1.flac"), Kind::Flac, 3, T("One", "Gil", "Alpha", "", "1"));
    ASSERT_TRUE(QFile::link(folder.Path(), folder.FilePath(S("A/loop"))));
    ASSERT_TRUE(QFile::link(folder.FilePath(S("A")), folder.FilePath(S("B again"))));

    const FolderImportPlan plan = Plan(catalog.db(), folder.Path());
    EXPECT_EQ(Posts(plan), QStringList{S("Gil - Alpha: 1 One")});
    ASSERT_EQ(plan.skippedFolders.size(), 2);
    EXPECT_EQ(FolderImportSummary(plan, true),
              S("1 album new, 0 duplicates, 0 files not read, 2 folders skipped: A/loop (symlink loop), "
                "B again (a link to a folder already read)"));
}

TEST(FolderImport, AFolderThatCannotBeReadIsSkippedAndListed)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "every folder is readable to root";
    CTempCatalog catalog;
    CMusicFolder folder;
    folder.Add(S("Open/1.flac"), Kind::Flac, 3, T("One", "Hal", "Open", "", "1"));
    folder.Add(S("Shut/1.flac"), Kind::Flac, 3, T("One", "Hal", "Shut", "", "1"));
    ASSERT_TRUE(QFile::setPermissions(folder.FilePath(S("Shut")), QFileDevice::Permissions()));
    const FolderImportPlan plan = Plan(catalog.db(), folder.Path());
    QFile::setPermissions(folder.FilePath(S("Shut")), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(Posts(plan), QStringList{S("Hal - Open: 1 One")});
    EXPECT_EQ(FolderImportSummary(plan, true),
              S("1 album new, 0 duplicates, 0 files not read, 1 folder skipped: Shut (cannot be read: Permission denied)"));
}

TEST(FolderImport, AgainFindsNothingNewAndChangesNothing)
{
    CTempCatalog catalog;
    CMusicFolder folder;
    Tags tags = T("One", "Ivy", "Again", "", "1");
    tags.frontCover = AudioFixtures::TinyPng();
    folder.Add(S("Again/1.opus"), Kind::Opus, 3, tags);
    folder.Add(S("Again/2.opus"), Kind::Opus, 3, T("Two", "Ivy", "Again", "", "2"));
    const QString images = catalog.filePath(S("images"));
    ASSERT_EQ(RunImport(catalog.db(), Plan(catalog.db(), folder.Path()), false, images), 1);
    catalog.Close();
    const QByteArray before = TestSupport::FileHash(catalog.path());
    ASSERT_TRUE(catalog.Reopen());

    const FolderImportPlan again = Plan(catalog.db(), folder.Path());
    EXPECT_EQ(FolderImportSummary(again, true), S("0 albums new, 1 duplicate, 0 files not read"));
    EXPECT_EQ(RunImport(catalog.db(), again, false, images), 0);
    EXPECT_EQ(CountRows(catalog.db(), "music"), 1);
    EXPECT_EQ(CountRows(catalog.db(), "tracks"), 2);
    EXPECT_EQ(QDir(images).entryList(QDir::Files).size(), 1);
    catalog.Close();
    EXPECT_EQ(TestSupport::FileHash(catalog.path()), before);
}

TEST(FolderImport, AnAlbumIsADuplicateByAlbumIdNamesOrFiles)
{
    CTempCatalog catalog;
    CMusicFolder folder;
    Tags byId = T("One", "Jo", "By Id", "", "1");
    byId.mbid = S("11111111-2222-4333-8444-555555555555");
    folder.Add(S("ById/1.flac"), Kind::Flac, 3, byId);
    folder.Add(S("ByName/1.flac"), Kind::Flac, 3, T("One", "Kim", "By Name", "", "1"));
    const QString known = folder.Add(S("ByFile/1.flac"), Kind::Flac, 3, T("One", "Lu", "By File", "", "1"));
    folder.Add(S("New/1.flac"), Kind::Flac, 3, T("One", "Mo", "New", "", "1"));
    const CMusicRecord record;
    MusicItem withId;
    withId.artistName = S("Someone");
    withId.title = S("Retitled");
    withId.mbid = S("11111111-2222-4333-8444-555555555555");
    CTrackArray none;
    ASSERT_NE(record.SaveItemWithTracks(catalog.db(), withId, -1, none), -1);
    MusicItem named;
    named.artistName = S(" KIM ");
    named.title = S("by name");
    ASSERT_NE(record.SaveItemWithTracks(catalog.db(), named, -1, none), -1);
    MusicItem renamed;
    renamed.artistName = S("Lu");
    renamed.title = S("Renamed");
    CTrackArray tracks(1);
    tracks[0].title = S("One");
    tracks[0].audioFile = known;
    ASSERT_NE(record.SaveItemWithTracks(catalog.db(), renamed, -1, tracks), -1);

    const FolderImportPlan plan = Plan(catalog.db(), folder.Path());
    EXPECT_EQ(plan.duplicate, QVector<bool>({true, true, true, false}));
    EXPECT_EQ(RunImport(catalog.db(), plan, true, catalog.filePath(S("images"))), 4);
    EXPECT_EQ(CountRows(catalog.db(), "music"), 7);
}

TEST(FolderImport, CancelLeavesTheCatalogAndImageFolderAsTheyWere)
{
    CTempCatalog catalog;
    CMusicFolder folder;
    for (const char *album : {"First", "Second", "Third"}) {
        Tags tags = T("One", "Nia", album, "", "1");
        tags.frontCover = AudioFixtures::TinyPng();
        folder.Add(S(album) + S("/1.mp3"), Kind::Mp3, 3, tags);
    }
    FolderImportPlan plan;
    QString error;
    EXPECT_EQ(PlanFolderImport(catalog.db(), folder.Path(), plan, error, [](qint64 done, qint64) { return done == 0; }),
              ScanOutcome::Cancelled);
    EXPECT_TRUE(plan.items.isEmpty());
    EXPECT_TRUE(error.isEmpty());

    plan = Plan(catalog.db(), folder.Path());
    const QString images = catalog.filePath(S("images"));
    EXPECT_EQ(RunImport(catalog.db(), plan, false, images, [](qint64 done, qint64) { return done < 2; }), -1);
    EXPECT_EQ(CountRows(catalog.db(), "music"), 0);
    EXPECT_EQ(CountRows(catalog.db(), "tracks"), 0);
    EXPECT_TRUE(QDir(images).entryList(QDir::Files).isEmpty());
}

TEST(FolderImport, FailuresSayWhatAndChangeNothing)
{
    CTempCatalog catalog;
    CMusicFolder folder;
    Tags tags = T("One", "Oz", "Covered", "", "1");
    tags.frontCover = AudioFixtures::TinyPng();
    folder.Add(S("Covered/1.mp3"), Kind::Mp3, 3, tags);

    FolderImportPlan plan;
    QString error;
    EXPECT_EQ(PlanFolderImport(catalog.db(), folder.FilePath(S("missing")), plan, error), ScanOutcome::Failed);
    EXPECT_EQ(error, folder.FilePath(S("missing")) + S(" is not a folder."));

    // The image folder's place is taken by a file.
    const QString blocked = folder.AddFile(S("images"), "a file");
    plan = Plan(catalog.db(), folder.Path());
    EXPECT_EQ(RunImport(catalog.db(), plan, false, blocked), -1);
    ASSERT_FALSE(catalog.sink().messages.isEmpty());
    EXPECT_TRUE(catalog.sink().messages.last().endsWith(S(" could not be copied into the image folder ") + blocked + S(".")))
        << catalog.sink().messages.last().toStdString();
    EXPECT_EQ(CountRows(catalog.db(), "music"), 0);
}
