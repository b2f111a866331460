// import-folder: the summary, the import, the re-run and the failures, as a script sees them.
#include "Utf8.h"
#include "CliRunner.h"
#include "MusicFolder.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"

#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>

using AudioFixtures::Kind;
using TestSupport::CliRun;

namespace {

using TestSupport::S;

// Shared by RunCli and Posts, so that a catalog made by the command line can be opened directly
// with the same password.
const QString kPassword = QStringLiteral("folder-test");

// Puts the password option in front of the caller's arguments, so a test lists just the subcommand
// and what belongs to it.
CliRun RunCli(const QTemporaryDir &home, const QStringList &args)
{
    return TestSupport::RunCli(home, QStringList{QStringLiteral("--password"), kPassword} + args);
}

// Opens the catalog directly instead of asking the command line, which makes the count independent
// of the printed messages. A catalog that does not open gives -1, so it can't pass for an empty
// one with 0.
qint64 Posts(const QString &catalog)
{
    std::unique_ptr<CDatabase> db;
    return CDatabaseEx::OpenDatabase(db, catalog, kPassword) ? CMusicRecord().CountItems(db.get(), false) : -1;
}

// Five albums of two tracks, one with an embedded cover, and a file that is no audio file.
void FillFolder(TestSupport::CMusicFolder &folder)
{
    // Indexed by album number, so this array needs an entry for each round of the outer loop.
    const Kind kinds[] = {Kind::Mp3, Kind::Flac, Kind::OggVorbis, Kind::M4a, Kind::Opus};
    for (int album = 0; album < 5; ++album) {
        for (int track = 1; track <= 2; ++track) {
            AudioFixtures::Tags tags;
            tags.title = QStringLiteral("Track %1").arg(track);
            tags.artist = S("Pat");
            tags.album = QStringLiteral("Album %1").arg(album + 1);
            tags.track = QString::number(track);
            if (album == 0 && track == 1)
                tags.frontCover = AudioFixtures::TinyPng();
            folder.Add(QStringLiteral("Album %1/%2.%3").arg(album + 1).arg(track).arg(AudioFixtures::Extension(kinds[album])),
                       kinds[album], 30, tags);
        }
    }
    // The name has an audio extension but the content is one repeated byte, so the scan takes the
    // file up and then has to report it.
    folder.AddFile(S("broken/noise.mp3"), QByteArray(4096, '\x33'));
}

} // namespace

// The steps build on each other: the same catalog goes from 0 posts to 5, stays at 5 on the re-run
// and reaches 10 with --all.
TEST(FolderCli, DryRunThenImportThenNothingNew)
{
    QTemporaryDir home;
    TestSupport::CMusicFolder folder;
    FillFolder(folder);
    const QString catalog = home.filePath(S("catalog.muf"));
    ASSERT_EQ(RunCli(home, {S("new"), catalog}).exitCode, 0);

    const CliRun dry = RunCli(home, {S("import-folder"), catalog, folder.Path(), S("--dry-run")});
    EXPECT_EQ(dry.exitCode, 0) << dry.errors.toStdString();
    // An unreadable file is reported in the summary but leaves the exit code at 0.
    EXPECT_EQ(dry.lines, QStringList{S("5 albums new, 0 duplicates, 1 file not read: broken/noise.mp3 (not an audio file)")});
    EXPECT_EQ(Posts(catalog), 0);

    const CliRun imported = RunCli(home, {S("import-folder"), catalog, folder.Path()});
    EXPECT_EQ(imported.exitCode, 0) << imported.errors.toStdString();
    EXPECT_EQ(imported.lines.value(1), S("5 imported"));
    EXPECT_EQ(Posts(catalog), 5);
    QDirIterator covers(home.filePath(S("data")), {S("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(covers.hasNext()) << "the cover is in the image folder";
    // The file is named after the album, with the space of "Album 1" turned into an underscore.
    EXPECT_EQ(QFileInfo(covers.next()).fileName(), S("Album_1(Front).png"));

    const CliRun again = RunCli(home, {S("import-folder"), catalog, folder.Path()});
    EXPECT_EQ(again.lines, QStringList({S("0 albums new, 5 duplicates, 1 file not read: broken/noise.mp3 (not an audio file)"),
                                        S("0 imported")}));
    EXPECT_EQ(Posts(catalog), 5);
    // With --all the five duplicates are imported again, hence 5 + 5 = 10 posts.
    const CliRun all = RunCli(home, {S("import-folder"), catalog, folder.Path(), S("--all")});
    EXPECT_EQ(all.lines.value(1), S("5 imported"));
    EXPECT_EQ(Posts(catalog), 10);
}

TEST(FolderCli, FailuresExitWithTheReason)
{
    QTemporaryDir home;
    const QString catalog = home.filePath(S("catalog.muf"));
    ASSERT_EQ(RunCli(home, {S("new"), catalog}).exitCode, 0);
    const QString missing = home.filePath(S("no such folder"));

    const CliRun notFolder = RunCli(home, {S("import-folder"), catalog, missing});
    EXPECT_EQ(notFolder.exitCode, 1);
    EXPECT_EQ(notFolder.errors.trimmed(), missing + S(" is not a folder."));
    EXPECT_TRUE(notFolder.lines.isEmpty());
    const CliRun noCatalog = RunCli(home, {S("import-folder"), home.filePath(S("none.muf")), home.path()});
    EXPECT_EQ(noCatalog.exitCode, 1);
    // Leaving out the folder argument gives 2, while the well-formed commands above that fail give
    // 1.
    EXPECT_EQ(RunCli(home, {S("import-folder"), catalog}).exitCode, 2);
}
