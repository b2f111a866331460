// The command-line tool against the web service's stand-in.
#include "CdTestSupport.h"
#include "CliRunner.h"
#include "MbStandIn.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace {

using TestSupport::CliRun;
using TestSupport::StartCli;

CliRun Cli(const QTemporaryDir &home, const QStringList &args)
{
    return TestSupport::RunCli(home, args);
}

// A successful search prints one line for each release and exits with 0.
TEST(MusicBrainzCli, FindReleasePrintsOneReleaseALine)
{
    QTemporaryDir home;
    CMbStandIn standIn;
    standIn.Answer("/ws/2/release?query=", 200, QStringLiteral("search.xml"));
    const CliRun run = Cli(home, {QStringLiteral("find-release"), QStringLiteral("--barcode"), QStringLiteral("5012345678900"),
                               QStringLiteral("--server"), standIn.Url()});
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // Eight fields separated by tabs: id, artist, title, date, country, label, catalogue number
    // and barcode. An empty field keeps its tab, so the second line ends in three tabs and a
    // script can still split by position.
    EXPECT_EQ(run.lines, (QStringList{
                             QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c\tThe Velvet Lanterns feat. Ines V.\tHarbour Lights\t1994-03-07\tGB\tBlue Pier\tBPR 1000\t5012345678900"),
                             QStringLiteral("9b000000-0000-4000-8000-0000000000aa\tThe Velvet Lanterns\tHarbour Lights (Deluxe \"Tour\" Edition)\t2014\tUS\t\t\t"),
                         }));
    // One search costs one request, and it carries the program's name, version and contact address
    // in the user agent.
    ASSERT_EQ(standIn.UserAgents().size(), 1);
    EXPECT_EQ(standIn.UserAgents().first(), QStringLiteral("Calyx Music/1.10 ( support@calyxmusic.example )"));
}

// Wrong arguments exit with 2 and a usage text, while a service that is busy or does not know the
// release exits with 1 and a message.
TEST(MusicBrainzCli, UsageAndServiceFailures)
{
    QTemporaryDir home;
    CMbStandIn standIn;
    // Given without a number of replies, the busy answer holds for repeated requests too, so the
    // tool uses up its retries and has to report the failure.
    standIn.Answer("/ws/2/release?query=", 503, QStringLiteral("busy.xml"));
    // The add-release case below needs an existing catalog, or it would fail for another reason
    // than the unknown release.
    ASSERT_EQ(Cli(home, {QStringLiteral("new"), home.filePath(QStringLiteral("c.muf"))}).exitCode, 0);
    const struct
    {
        const char *name;
        QStringList args;
        int exitCode;
        QString error;
    } cases[] = {
        {"two ways at once", {QStringLiteral("find-release"), QStringLiteral("--barcode"), QStringLiteral("1"), QStringLiteral("--catno"), QStringLiteral("2")}, 2, QStringLiteral("usage:")},
        {"artist without title", {QStringLiteral("find-release"), QStringLiteral("--artist"), QStringLiteral("A")}, 2, QStringLiteral("usage:")},
        {"busy service", {QStringLiteral("find-release"), QStringLiteral("--catno"), QStringLiteral("BPR 1000"), QStringLiteral("--server"), standIn.Url()},
         1, QStringLiteral("is busy; please try again in a minute.")},
        {"unknown release", {QStringLiteral("add-release"), home.filePath(QStringLiteral("c.muf")), QStringLiteral("0a000000-0000-4000-8000-000000000000"), QStringLiteral("--server"), standIn.Url()},
         1, QStringLiteral("knows no release 0a000000-0000-4000-8000-000000000000")},
        {"unknown source", {QStringLiteral("lookup"), QStringLiteral("x.cue"), QStringLiteral("--source"), QStringLiteral("discogs")}, 2, QStringLiteral("usage:")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun run = Cli(home, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.errors.contains(c.error)) << run.errors.toStdString();
        // Nothing is printed as a result when a run fails, so a script reading the output does not
        // take an error for data.
        EXPECT_TRUE(run.lines.isEmpty());
    }
}

// Follows a release from the service into the catalog: add-release stores it and prints the new
// post's id, then get reads that post back in a separate run.
TEST(MusicBrainzCli, AddReleaseStoresThePostWithItsTracksAndIds)
{
    QTemporaryDir home;
    CMbStandIn standIn;
    standIn.Answer("/ws/2/release/4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c", 200, QStringLiteral("release.xml"));
    // The cover request is answered with a redirect, so the image arrives only if the tool follows
    // it to the second path.
    standIn.Redirect("/release/4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c/front", "/images/front.png");
    standIn.Answer("/images/front.png", 200, QStringLiteral("front.png"));
    const QString catalog = home.filePath(QStringLiteral("catalog.muf"));
    ASSERT_EQ(Cli(home, {QStringLiteral("new"), catalog}).exitCode, 0);
    const CliRun added = Cli(home, {QStringLiteral("add-release"), catalog, QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c"),
                                    QStringLiteral("--server"), standIn.Url(), QStringLiteral("--cover-server"), standIn.Url()});
    ASSERT_EQ(added.exitCode, 0) << added.errors.toStdString();
    // The id is the whole output, which lets the next command use the line as its argument without
    // parsing.
    ASSERT_EQ(added.lines.size(), 1);
    const CliRun got = Cli(home, {QStringLiteral("get"), catalog, added.lines.first()});
    ASSERT_EQ(got.exitCode, 0) << got.errors.toStdString();
    // Whole lines are compared. The country is stored as a name, "United Kingdom", although the
    // search output above shows the code GB for the same release, and the date 1994-03-07 is
    // reduced to its year.
    for (const char *line : {"artist_name=The Velvet Lanterns feat. Ines V.", "title=Harbour Lights", "year=1994",
                             "country_name=United Kingdom", "label_name=Blue Pier", "labelnumber=BPR 1000",
                             "type_name=CD", "barcode=5012345678900", "mbid=4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c"})
        EXPECT_TRUE(got.lines.contains(QString::fromUtf8(line))) << line;
    // The filter keeps each line that contains "track", so a new field with that word in its name
    // would change the count of four.
    EXPECT_EQ(got.lines.filter(QStringLiteral("track")).size(), 4) << got.lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(got.lines.contains(QStringLiteral("frontimage=Harbour_Lights(Front).png")));
    EXPECT_TRUE(got.lines.contains(QStringLiteral("backimage="))); // the archive has no back: 404
    // Searches below the data folder at any depth, so the test does not depend on where exactly
    // the image folder lies.
    QDirIterator saved(home.filePath(QStringLiteral("data")), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(saved.hasNext()) << "the front cover is in the image folder";
    EXPECT_EQ(QFileInfo(saved.next()).fileName(), QStringLiteral("Harbour_Lights(Front).png"));
}

// The spacing has to hold between separate processes, so a limiter that lives in the memory of one
// process is not enough.
TEST(MusicBrainzCli, RequestsOfTheUsersProcessesAreASecondApart)
{
    QTemporaryDir home;
    CMbStandIn standIn;
    standIn.Answer("/ws/2/release?query=", 200, QStringLiteral("search.xml"));
    const QStringList search = {QStringLiteral("find-release"), QStringLiteral("--barcode"), QStringLiteral("5012345678900"),
                                QStringLiteral("--server"), standIn.Url()};
    // One after the other, as a shell loop runs them, then two at once.
    for (int run = 0; run < 2; ++run)
        EXPECT_EQ(Cli(home, search).exitCode, 0);
    // Both processes are started before either is waited for, so their requests compete for the
    // next free slot.
    QProcess first;
    QProcess second;
    StartCli(first, home, search);
    StartCli(second, home, search);
    EXPECT_TRUE(first.waitForFinished(60000) && second.waitForFinished(60000));
    EXPECT_EQ(first.exitCode() + second.exitCode(), 0);

    // Sorted because nothing fixes which of the two parallel requests is recorded first; an
    // unsorted pair could give a negative gap.
    std::vector<CMbStandIn::Clock::time_point> times = standIn.Times();
    ASSERT_EQ(times.size(), 4u);
    std::sort(times.begin(), times.end());
    // Four requests make three gaps. The bound is 950 ms instead of a full second, which leaves 50
    // ms for uneven delay between sending a request and its being noted.
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(times[i] - times[i - 1], std::chrono::milliseconds(950)) << "request " << i;
}

// The service answers with success and an empty list, yet the tool exits with 1, so a script can
// tell "nothing found" by the exit code.
TEST(MusicBrainzCli, FindReleaseWithoutAResultFails)
{
    QTemporaryDir home;
    CMbStandIn standIn;
    standIn.Answer("/ws/2/release?query=", 200, QStringLiteral("search_empty.xml"));
    const CliRun run = Cli(home, {QStringLiteral("find-release"), QStringLiteral("--barcode"), QStringLiteral("1"),
                               QStringLiteral("--server"), standIn.Url()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("No release matches the search."))) << run.errors.toStdString();
    EXPECT_TRUE(run.lines.isEmpty());
}

// Covers are optional: when their server fails, the post is still added, the exit code stays 0 and
// a warning tells the user.
TEST(MusicBrainzCli, AddReleaseWhoseCoverServerFailsAddsThePostWithoutCoversAndWarns)
{
    QTemporaryDir home;
    CMbStandIn standIn;
    standIn.Answer("/ws/2/release/4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c", 200, QStringLiteral("release.xml"));
    standIn.Answer("/release/4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c/front", 500, QStringLiteral("busy.xml"));
    const QString catalog = home.filePath(QStringLiteral("catalog.muf"));
    ASSERT_EQ(Cli(home, {QStringLiteral("new"), catalog}).exitCode, 0);
    const CliRun added = Cli(home, {QStringLiteral("add-release"), catalog, QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c"),
                                    QStringLiteral("--server"), standIn.Url(), QStringLiteral("--cover-server"), standIn.Url()});
    ASSERT_EQ(added.exitCode, 0) << added.errors.toStdString();
    EXPECT_TRUE(added.errors.contains(QStringLiteral("Warning: the post is added without covers."))) << added.errors.toStdString();
    ASSERT_EQ(added.lines.size(), 1);
    const CliRun got = Cli(home, {QStringLiteral("get"), catalog, added.lines.first()});
    EXPECT_TRUE(got.lines.contains(QStringLiteral("title=Harbour Lights")));
    // The list is searched for this exact line, so it matches only when no file name follows the
    // equals sign.
    EXPECT_TRUE(got.lines.contains(QStringLiteral("frontimage=")));
    QDirIterator saved(home.filePath(QStringLiteral("data")), {QStringLiteral("*.png")}, QDir::Files, QDirIterator::Subdirectories);
    EXPECT_FALSE(saved.hasNext());
}

TEST(MusicBrainzCli, DiscLookupPrintsTheLookupLines)
{
    QTemporaryDir home;
    CMbStandIn standIn;
    standIn.Answer("/ws/2/discid/SfcBrb2oxhIiCwOTIRl5O_wCkRI-", 200, QStringLiteral("disc_one_release.xml"));
    const QString disc = TestSupport::MakeDiscImage(home, QStringLiteral("example.cue"));
    const CliRun id = Cli(home, {QStringLiteral("discid"), disc});
    // The first two lines are the same freedb id in hexadecimal and decimal: 0x0d027403 is
    // 218264579. Its parts are 0d, the digit sum of the track starts at 2, 220 and 430 seconds (2
    // + 4 + 7 = 13), 0274, the 628 seconds from first track to lead-out, and 03, the tracks. The
    // third line is the MusicBrainz disc id.
    EXPECT_EQ(id.lines, (QStringList{QStringLiteral("0d027403"), QStringLiteral("218264579"), QStringLiteral("SfcBrb2oxhIiCwOTIRl5O_wCkRI-")}));
    const CliRun run = Cli(home, {QStringLiteral("lookup"), disc, QStringLiteral("--source"), QStringLiteral("musicbrainz"),
                               QStringLiteral("--server"), standIn.Url()});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    // The times come from the release and not from the disc: the example disc lasts under eleven
    // minutes in total, yet its third track is listed with 60:00.
    EXPECT_EQ(run.lines, (QStringList{
                             QStringLiteral("status: Done"),
                             QStringLiteral("artist: The Velvet Lanterns feat. Ines V."),
                             QStringLiteral("title: Harbour Lights"),
                             QStringLiteral("year: 1994"),
                             QStringLiteral("genre: "),
                             QStringLiteral("length: 67:09"),
                             QStringLiteral("freedbid: 218264579"),
                             QStringLiteral("01\tIntro\t3:38"),
                             QStringLiteral("02\tEmber River (single edit)\t3:30"),
                             QStringLiteral("03\tMorning Night & Day\t60:00"),
                         }));
}

} // namespace
