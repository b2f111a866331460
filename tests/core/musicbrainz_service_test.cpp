#include "musicbrainz/CoverArt.h"
#include "musicbrainz/MbHttp.h"
#include "musicbrainz/MbLookup.h"
#include "musicbrainz/MbRateLimiter.h"
#include "musicbrainz/MbWebService.h"
#include "settings/Settings.h"

#include "CdTestSupport.h"
#include "RecordingSink.h"
#include "MbStandIn.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// Three tracks and the lead-out. The path below contains the disc id of exactly this table, so the
// two have to change together.
const CCdToc kExampleToc = {{0, 2, 0}, {3, 40, 37}, {7, 10, 12}, {10, 30, 0}};
const QByteArray kDiscPath = "/ws/2/discid/SfcBrb2oxhIiCwOTIRl5O_wCkRI-";

// A service on the stand-in with a limiter of its own that never waits, so only the limiter
// test pays for the one-second spacing.
struct Service
{
    Service()
        : service(standIn.Url(), MakeMbHttpGet())
    {
        service.SetLimiter(unlimited);
        // The pause before a busy server is asked again, cut to 10 ms so that the retry tests stay
        // quick.
        service.SetBusyPause(10ms);
        service.SetUserAgent(QStringLiteral("Calyx Music/1.10 ( test@example.org )"));
    }
    CMbStandIn standIn;
    CMbRateLimiter unlimited{0ms};
    CMbWebService service;
};

QStringList Mbids(const CMbReleaseArray &releases)
{
    QStringList mbids;
    for (const CMbRelease &r : releases)
        mbids.append(r.mbid);
    return mbids;
}

TEST(MbWebService, DiscIdLookupAsksForTheDiscWithItsIncludes)
{
    Service s;
    s.standIn.Answer(kDiscPath, 200, QStringLiteral("disc_one_release.xml"));
    CMbReleaseArray releases;
    ASSERT_TRUE(s.service.LookupDisc(kExampleToc, releases)) << s.service.LastError().toStdString();
    EXPECT_EQ(Mbids(releases), QStringList{QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c")});
    ASSERT_EQ(s.standIn.Paths().size(), 1);
    // The whole path is compared: without these includes the reply would lack artists, labels,
    // tracks or release groups.
    EXPECT_EQ(s.standIn.Paths().first(),
              QString::fromLatin1(kDiscPath) + QStringLiteral("?inc=artist-credits+labels+recordings+release-groups"));
    EXPECT_EQ(s.standIn.UserAgents().first(), QStringLiteral("Calyx Music/1.10 ( test@example.org )"));
}

TEST(MbWebService, UnknownDiscIdFallsBackToTheTocLookup)
{
    Service s;
    // Only the lookup by table is answered, so the request by disc id gets a 404 and the client
    // has to go on to the second one. Two requests are expected for that reason.
    s.standIn.Answer("/ws/2/discid/-?toc=1+3+47250+150+16537+32262", 200, QStringLiteral("disc_several_releases.xml"));
    CMbReleaseArray releases;
    ASSERT_TRUE(s.service.LookupDisc(kExampleToc, releases)) << s.service.LastError().toStdString();
    EXPECT_EQ(releases.size(), 2);
    EXPECT_EQ(s.standIn.Paths().size(), 2);

    Service none; // neither knows it: no release, and no failure
    // The array still holds the two releases from above, so this also shows that a lookup without
    // a match empties it.
    ASSERT_TRUE(none.service.LookupDisc(kExampleToc, releases));
    EXPECT_TRUE(releases.isEmpty());
}

TEST(MbWebService, SearchSendsTheEscapedQuery)
{
    Service s;
    s.standIn.Answer("/ws/2/release?query=", 200, QStringLiteral("search.xml"));
    CMbSearch search;
    search.kind = CMbSearch::ArtistTitle;
    search.artist = QStringLiteral("AC/DC & Friends");
    search.title = QStringLiteral("T.N.T.?");
    CMbReleaseArray releases;
    ASSERT_TRUE(s.service.Search(search, releases)) << s.service.LastError().toStdString();
    EXPECT_EQ(releases.size(), 2);
    // The path is parsed as a URL again before the comparison. Had the "&" been sent without
    // percent encoding, the query value would end there.
    const QUrlQuery query(QUrl(s.standIn.Url() + s.standIn.Paths().first()));
    // Characters with a meaning in the search syntax get a backslash, here "/", "&" and "?", while
    // the dots stay plain. The quotes around each value belong to the query and are not escaped.
    EXPECT_EQ(query.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded),
              QStringLiteral("artist:\"AC\\/DC \\& Friends\" AND release:\"T.N.T.\\?\""));
}

TEST(MbWebService, BusyServerIsAskedAgainAtMostTwice)
{
    const struct
    {
        const char *name;
        int busyReplies;
        bool ok;
        int requests;
    } cases[] = {{"busy twice, then the release", 2, true, 3}, {"busy three times", 3, false, 3}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Service s;
        // The busy answer is used up after the given number of replies, then the next matching one
        // takes over. With two, the replies are 503, 503, 200. With three, the client gives up
        // after the third request and the release is not asked for again.
        s.standIn.Answer("/ws/2/release/", 503, QStringLiteral("busy.xml"), c.busyReplies);
        s.standIn.Answer("/ws/2/release/", 200, QStringLiteral("release.xml"));
        CMbRelease release;
        EXPECT_EQ(s.service.ReadRelease(QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c"), release), c.ok);
        EXPECT_EQ(s.standIn.Paths().size(), c.requests);
        if (c.ok) {
            EXPECT_EQ(release.title, QStringLiteral("Harbour Lights"));
        } else {
            EXPECT_EQ(s.service.LastError(), QStringLiteral("The MusicBrainz server %1 is busy; please try again in a minute.")
                                                 .arg(s.standIn.Url()));
        }
    }
}

TEST(MbWebService, FailuresSayWhatWhereAndWhy)
{
    Service s;
    // The first digit of the id picks the reply: 9 gets an image where XML is expected and 5 gets
    // status 400 with an error text. The id starting with 0 has no answer and gets a 404.
    s.standIn.Answer("/ws/2/release/9", 200, QStringLiteral("front.png"));
    s.standIn.Answer("/ws/2/release/5", 400, QStringLiteral("not_found.xml"));
    const QString server = s.standIn.Url();
    const struct
    {
        const char *mbid;
        QString error;
    } cases[] = {
        {"0a000000-0000-4000-8000-000000000000", QStringLiteral("The MusicBrainz server %1 knows no release 0a000000-0000-4000-8000-000000000000.").arg(server)},
        {"9a000000-0000-4000-8000-000000000000", QStringLiteral("The MusicBrainz server %1 sent a reply that could not be read: the reply is not XML.").arg(server)},
        {"5a000000-0000-4000-8000-000000000000", QStringLiteral("The MusicBrainz server %1 answered with HTTP status 400: Not Found; For usage, please see: https://musicbrainz.org/development/mmd").arg(server)},
        {"not-an-id", QStringLiteral("\"not-an-id\" is not a MusicBrainz release id.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mbid);
        CMbRelease release;
        // A marker value: a failed read must leave the caller's release as it was.
        release.title = QStringLiteral("kept");
        EXPECT_FALSE(s.service.ReadRelease(QLatin1String(c.mbid), release));
        EXPECT_EQ(s.service.LastError(), c.error);
        EXPECT_EQ(release.title, QStringLiteral("kept"));
    }

    // Port 1 on the local machine, where no server is expected, so the connection itself fails.
    CMbWebService nowhere(QStringLiteral("http://127.0.0.1:1"), MakeMbHttpGet());
    CMbRateLimiter unlimited(0ms);
    nowhere.SetLimiter(unlimited);
    CMbReleaseArray releases;
    EXPECT_FALSE(nowhere.LookupDisc(kExampleToc, releases));
    EXPECT_TRUE(nowhere.LastError().startsWith(QStringLiteral("Could not reach the MusicBrainz server http://127.0.0.1:1: ")))
        << nowhere.LastError().toStdString();
}

TEST(MbWebService, OnlyAFailedConnectionIsCalledUnreachable)
{
    CMbStandIn standIn;
    standIn.Answer("/ws/2/release/", 200, QStringLiteral("release.xml"));
    // The last argument limits the reply to 100 bytes, which the release exceeds.
    CMbWebService tooLarge(standIn.Url(), MakeMbHttpGet(CHttpProxy(), nullptr, 100));
    CMbRateLimiter unlimited(0ms);
    tooLarge.SetLimiter(unlimited);
    CMbRelease release;
    EXPECT_FALSE(tooLarge.ReadRelease(QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c"), release));
    EXPECT_EQ(tooLarge.LastError(), QStringLiteral("The MusicBrainz server %1 could not be read: The reply from %2 is larger "
                                                   "than 100 bytes").arg(standIn.Url(), standIn.Url().mid(7)));
}

TEST(MbWebService, RequestsOfTheProcessAreASecondApart)
{
    // Two services, as two lookups would be, sharing the process's limiter.
    CMbStandIn standIn;
    standIn.Answer("/ws/2/release/", 200, QStringLiteral("release.xml"));
    // No limiter is set on these two, unlike in the other tests, so they use the one shared by the
    // process.
    CMbWebService first(standIn.Url(), MakeMbHttpGet());
    CMbWebService second(standIn.Url(), MakeMbHttpGet());
    CMbRelease release;
    const QString mbid = QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c");
    // Alternating makes each gap lie between requests of different services; a limiter kept per
    // service would let them follow at once.
    for (CMbWebService *service : {&first, &second, &first, &second})
        ASSERT_TRUE(service->ReadRelease(mbid, release)) << service->LastError().toStdString();
    const auto times = standIn.Times();
    ASSERT_EQ(times.size(), 4u);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_GE(std::chrono::duration_cast<std::chrono::milliseconds>(times[i] - times[i - 1]).count(), 950) << i;
}

TEST(MbWebService, CancelEndsTheWaitForTheNextSlot)
{
    CMbRateLimiter limiter(10s);
    std::atomic_bool cancel{false};
    // The first call takes the free slot, so the next one would have to wait ten seconds.
    ASSERT_TRUE(limiter.Acquire(&cancel));
    cancel = true;
    const auto start = std::chrono::steady_clock::now();
    // The flag is already set, so the call must return false early. The limit of two seconds is
    // far below the ten-second wait but generous to a slow machine.
    EXPECT_FALSE(limiter.Acquire(&cancel));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
}

TEST(MbLookup, DiscLookupTakesTheChosenReleasesDiscMedium)
{
    Service s;
    s.standIn.Answer(kDiscPath, 200, QStringLiteral("disc_several_releases.xml"));
    QTemporaryDir dir;
    TestSupport::CRecordingSink sink;
    CMbLookupResult result;
    int offered = 0;
    // The chooser returns an index into the offered releases, so 1 picks the second. It also notes
    // how many were offered.
    const auto chooseSecond = [&offered](const CMbReleaseArray &releases) {
        offered = int(releases.size());
        return 1;
    };
    ASSERT_TRUE(LookupMbDisc(TestSupport::MakeDiscImage(dir, QStringLiteral("example.cue")), s.service,
                             chooseSecond, {}, sink, result));
    EXPECT_EQ(offered, 2);
    EXPECT_EQ(result.outcome, CLookupResult::Found);
    EXPECT_EQ(result.status, QStringLiteral("Done"));
    EXPECT_EQ(result.release.mbid, QStringLiteral("5a000000-0000-4000-8000-000000000002"));
    EXPECT_EQ(result.item.typeName, QStringLiteral("Enhanced CD"));
    // This id is computed from the disc, in decimal, and is the same whichever release is chosen.
    EXPECT_EQ(result.item.freedbId, QStringLiteral("218264579"));
    ASSERT_EQ(result.tracks.size(), 3);
    EXPECT_EQ(result.tracks[0].title, QStringLiteral("Keeper (remaster)"));
}

TEST(MbLookup, SearchReadsTheChosenReleaseInFull)
{
    Service s;
    // Neither path is the start of the other, so the search and the full read each get their own
    // reply.
    s.standIn.Answer("/ws/2/release?query=", 200, QStringLiteral("search.xml"));
    s.standIn.Answer("/ws/2/release/4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c", 200, QStringLiteral("release.xml"));
    CMbSearch search;
    search.barcode = QStringLiteral("5012345678900");
    CMbLookupResult result;
    ASSERT_TRUE(LookupMbSearch(search, s.service, {}, {}, result)); // no chooser: the first
    EXPECT_EQ(result.item.artistName, QStringLiteral("The Velvet Lanterns feat. Ines V."));
    EXPECT_EQ(result.item.countryName, QStringLiteral("United Kingdom"));
    EXPECT_EQ(result.tracks.size(), 4);
    EXPECT_EQ(result.release.barcode, QStringLiteral("5012345678900"));
}

TEST(MbLookup, FailuresLeaveNothingToCopy)
{
    QTemporaryDir dir;
    const QString disc = TestSupport::MakeDiscImage(dir, QStringLiteral("example.cue"));
    // With 404 the lookup by table finds nothing either, which counts as no release and not as an
    // error. Status 500 is a failure to read. With 0 the image file does not exist.
    const struct
    {
        const char *name;
        int status; // of the disc id request; 0: no disc at all
        CLookupResult::Outcome outcome;
    } cases[] = {
        {"no release for the disc", 404, CLookupResult::NoRelease},
        {"service failure", 500, CLookupResult::ReadFailed},
        {"no disc", 0, CLookupResult::DiscUnreadable},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Service s;
        s.standIn.Answer(kDiscPath, c.status, QStringLiteral("not_found.xml"));
        TestSupport::CRecordingSink sink;
        CMbLookupResult result;
        EXPECT_FALSE(LookupMbDisc(c.status ? disc : dir.filePath(QStringLiteral("none.cue")), s.service, {}, {}, sink, result));
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_FALSE(result.ChangesPages());
        EXPECT_TRUE(result.tracks.isEmpty());
        // Just the unreadable disc sends a message to the sink; the other two failures are
        // reported through the outcome.
        EXPECT_EQ(sink.messages.size(), c.status ? 0 : 1);
    }
}

} // namespace

namespace {

const QString kRelease = QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c");

TEST(CoverArt, FrontAndBackAreSavedUnderTheCoverNames)
{
    const struct
    {
        const char *name;
        bool back;
        QString front;
        QString backName;
    } cases[] = {
        {"front only (back 404)", false, QStringLiteral("Harbour_Lights(Front).png"), QString()},
        {"front and back", true, QStringLiteral("Harbour_Lights(Front)_1.png"), QStringLiteral("Harbour_Lights(Back).png")},
    };
    // Both cases save into the same folder, so their order matters: the second finds the front
    // cover of the first and has to store its own as "Harbour_Lights(Front)_1.png".
    QTemporaryDir dir;
    const QString images = dir.filePath(QStringLiteral("images"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CMbStandIn standIn;
        // The archive answers with a redirect to where the image is kept.
        standIn.Redirect("/release/" + kRelease.toLatin1() + "/front", "/images/front.png");
        standIn.Answer("/images/front.png", 200, QStringLiteral("front.png"));
        if (c.back)
            standIn.Answer("/release/" + kRelease.toLatin1() + "/back", 200, QStringLiteral("back.png"));
        MusicItem item;
        item.title = QStringLiteral("Harbour Lights");
        QString error;
        ASSERT_TRUE(AddCovers(standIn.Url(), kRelease, QStringLiteral("test"), images, nullptr, item, error))
            << error.toStdString();
        EXPECT_EQ(item.frontImage, c.front);
        // A missing back cover is no failure: the 404 leaves the name empty and the call still
        // succeeds.
        EXPECT_EQ(item.backImage, c.backName);
        EXPECT_TRUE(QFile::exists(QDir(images).filePath(c.front)));
    }
}

TEST(CoverArt, AnythingButAnImageIsRefusedAndNothingIsKept)
{
    QTemporaryDir dir;
    const QString images = dir.filePath(QStringLiteral("images"));
    CMbStandIn standIn;
    standIn.Answer("/release/" + kRelease.toLatin1() + "/front", 200, QStringLiteral("front.png"));
    // The status is 200 but the body is XML, so the refusal has to come from looking at the
    // content.
    standIn.Answer("/release/" + kRelease.toLatin1() + "/back", 200, QStringLiteral("release.xml"));
    MusicItem item;
    item.title = QStringLiteral("Harbour Lights");
    item.frontImage = QStringLiteral("old.png");
    QString error;
    EXPECT_FALSE(AddCovers(standIn.Url(), kRelease, QStringLiteral("test"), images, nullptr, item, error));
    EXPECT_EQ(error, QStringLiteral("The back cover from %1/release/%2/back is not an image.").arg(standIn.Url(), kRelease));
    // The item changes only when both covers are in order, so the name from before the call is
    // still there although a new front was downloaded.
    EXPECT_EQ(item.frontImage, QStringLiteral("old.png"));
    EXPECT_TRUE(QDir(images).entryList(QDir::Files).isEmpty()) << "the front saved first is removed again";
}

TEST(CoverArt, ImageFormatsByTheirFirstBytes)
{
    // The lengths are given where the data is not plain text. The WebP sample contains zero bytes,
    // and without its length of 16 it would end after the fifth byte. Unknown, empty or too short
    // data gives an empty format.
    const struct
    {
        QByteArray bytes;
        const char *format;
    } cases[] = {
        {QByteArray("\x89PNG\r\n\x1a\n....", 12), "png"}, {"\xff\xd8\xff\xe0....", "jpg"}, {"GIF89a....", "gif"},
        {QByteArray("RIFF\x10\x00\x00\x00WEBPVP8 ", 16), "webp"}, {"<html>", ""}, {"", ""}, {"BM", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ImageFormatOf(c.bytes), QLatin1String(c.format)) << c.bytes.toStdString();
}

} // namespace
