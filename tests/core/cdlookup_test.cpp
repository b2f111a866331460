/*
 * Runs whole disc lookups against a local CDDB server with canned replies, then checks the result,
 * the status texts and the requests that reached the server. A Lookup object ties the parts
 * together: a disc image in a temporary folder takes the place of the drive, the client sends its
 * query and read to the server, and the result is filled in. A test first adjusts the client or
 * the drive, then calls Run(), then inspects what came back. Two questions are kept apart
 * throughout: whether the lookup succeeded, and whether the pages may change.
 */
#include "cdlookup/FreedbClient.h"
#include "cdlookup/LookupResult.h"

#include "CdTestSupport.h"
#include "RecordingSink.h"
#include "CddbTestServer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Reply = CCddbTestServer::Reply;
using Mode = CCddbTestServer::Mode;

// A complete HTTP reply with a full record, used wherever a test is not about the read step.
QByteArray ExampleRecord()
{
    return CCddbTestServer::FixtureReply(QStringLiteral("read_example.txt"));
}

// Answers the query with one fixture and the read with another (or a reply of its own).
struct Lookup
{
    explicit Lookup(const QString &queryFixture, const QByteArray &readReply = ExampleRecord())
        : Lookup(Reply{CCddbTestServer::FixtureReply(queryFixture)}, Reply{readReply})
    {
    }

    // The handler copies both replies, so it does not depend on the arguments staying alive. A
    // request without "cddb+query" gets the read reply whatever category and identifier it names,
    // so a test that cares which record was asked for has to look at ReadRequests().
    Lookup(const Reply &queryReply, const Reply &readReply)
        : server([=](const QByteArray &request) { return request.contains("cddb+query") ? queryReply : readReply; })
    {
        drive = TestSupport::MakeDiscImage(dir, QStringLiteral("example.cue"));
        client.SetProtoLevel(6);
        client.SetTimeout(700);
        client.SetMessageSink(&sink);
        // The callback keeps a pointer to this object, so a Lookup must stay where it was built
        // and not be copied or moved.
        client.SetStatusCallback([this](const QString &text) { statuses.append(text); });
    }

    // Gives back what LookupDisc returns. That is false for a disc without a match too, although
    // such a result still changes the pages, so the tests check outcome and ChangesPages() as
    // well.
    bool Run()
    {
        CFreedbServer s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = server.Port();
        return client.LookupDisc(drive, s, result);
    }

    // The read requests in the order they arrived, each cut before " HTTP/" so that the method and
    // the path with its parameters remain. An empty list proves that the lookup ended before the
    // read step.
    QStringList ReadRequests() const
    {
        QStringList reads;
        for (const QString &request : server.Requests())
            if (request.contains(QLatin1String("cddb+read")))
                reads.append(request.left(request.indexOf(QLatin1String(" HTTP/"))));
        return reads;
    }

    QTemporaryDir dir;
    CCddbTestServer server;
    QString drive;
    CFreedbClient client;
    TestSupport::CRecordingSink sink;
    QStringList statuses;
    CLookupResult result;
};

// One string per track, "number|title|length", so a whole list is compared at once and a failure
// prints it. Title and length go into one arg() call, which keeps a percent sign in a title from
// being taken for a placeholder.
QStringList Rows(const CTrackArray &tracks)
{
    QStringList rows;
    for (const TrackItem &t : tracks)
        rows.append(QStringLiteral("%1|%2|%3").arg(t.trackNumber).arg(t.title, t.length));
    return rows;
}

TEST(LookupDisc, FoundRecordFillsItemAndTracks)
{
    Lookup lookup(QStringLiteral("query_200.txt"));
    ASSERT_TRUE(lookup.Run());
    const CLookupResult &r = lookup.result;
    EXPECT_EQ(r.outcome, CLookupResult::Found);
    EXPECT_TRUE(r.ChangesPages());
    EXPECT_EQ(r.item.artistName, QStringLiteral("Héloïse Brånd"));
    EXPECT_EQ(r.item.title, QStringLiteral("Nächte am Fluß"));
    EXPECT_EQ(r.item.genreName, QStringLiteral("Chamber Pop"));
    EXPECT_EQ(r.item.year, 1998);
    EXPECT_EQ(r.item.length, QStringLiteral("10:30"));
    // The identifier is stored in decimal: 0x0d027403 is 218264579.
    EXPECT_EQ(r.item.freedbId, QStringLiteral("218264579"));
    EXPECT_EQ(Rows(r.tracks), (QStringList{QStringLiteral("1|Prélude|03:38"),
                                           QStringLiteral("2|Der lange Weg über die Brücke, erster Teil und zwei|03:30"),
                                           QStringLiteral("3|Coda (Live à Montréal)|03:20")}));
    EXPECT_EQ(lookup.statuses, (QStringList{QStringLiteral("Computing Disc ID"),
                                            QStringLiteral("Please wait, retrieving available discs..."),
                                            QStringLiteral("Done")}));
    EXPECT_EQ(r.status, QStringLiteral("Done"));
}

TEST(LookupDisc, NoMatchGivesUnknownDiscWithTrackRows)
{
    // No match returns false yet fills the item with placeholders, so a caller must not take false
    // to mean that the pages stay as they are.
    Lookup lookup{QStringLiteral("query_202.txt")};
    EXPECT_FALSE(lookup.Run());
    const CLookupResult &r = lookup.result;
    EXPECT_EQ(r.outcome, CLookupResult::NoMatch);
    EXPECT_TRUE(r.ChangesPages());
    EXPECT_EQ(r.status, QStringLiteral("No matching discs..."));
    EXPECT_EQ(r.item.artistName, QStringLiteral("Unknown"));
    EXPECT_EQ(r.item.title, QStringLiteral("Unknown"));
    EXPECT_EQ(r.item.year, 1900);
    // The item gets ten zeros here, not the identifier computed from the disc.
    EXPECT_EQ(r.item.freedbId, QStringLiteral("0000000000"));
    // With no record to draw on, the times come from the disc. Its lead-out lies at 10:30:00, and
    // the tracks start at 2, 220 and 430 whole seconds, which gives 218, 210 and 200 seconds, or
    // 03:38, 03:30 and 03:20.
    EXPECT_EQ(r.item.length, QStringLiteral("10:30"));
    EXPECT_EQ(Rows(r.tracks), (QStringList{QStringLiteral("1|Track 01|03:38"), QStringLiteral("2|Track 02|03:30"),
                                           QStringLiteral("3|Track 03|03:20")}));
    EXPECT_TRUE(lookup.ReadRequests().isEmpty());
}

// Anything but a real answer is an error that says what happened and leaves the pages alone.
TEST(LookupDisc, QueryFailuresAreErrorsNotUnknownDiscs)
{
    const struct
    {
        const char *name;
        // Holds the bytes to send and, for the last two cases, a mode that disturbs the sending,
        // so that the list breaks off or trickles in too slowly.
        Reply reply;
        const char *status; // how the status begins; PORT stands for the server's port
    } cases[] = {
        {"403", {CCddbTestServer::FixtureReply(QStringLiteral("query_403.txt"))}, "403 Database entry is corrupt."},
        {"500", {CCddbTestServer::FixtureReply(QStringLiteral("query_500.txt"))}, "500 Unknown developer email"},
        {"HTTP error", {"HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n"}, "127.0.0.1:PORT answered HTTP 503 Service Unavailable"},
        {"not CDDB", {CCddbTestServer::HttpReply("<html>Not found</html>")}, "127.0.0.1:PORT did not send a CDDB reply: <html>Not found</html>"},
        {"cut", {CCddbTestServer::FixtureReply(QStringLiteral("query_211.txt")), Mode::CloseMidway},
         "The reply from 127.0.0.1:PORT ended before its list was complete"},
        {"drip feed", {CCddbTestServer::FixtureReply(QStringLiteral("query_211.txt")), Mode::Drip, 0, 60},
         "127.0.0.1:PORT did not complete its reply within 3 s"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Lookup lookup(c.reply, Reply{ExampleRecord()});
        lookup.client.SetTimeout(200); // the whole lookup may then take 3 s
        EXPECT_FALSE(lookup.Run());
        const CLookupResult &r = lookup.result;
        EXPECT_EQ(r.outcome, CLookupResult::Failed);
        EXPECT_FALSE(r.ChangesPages());
        // The server's port is known only at run time, so it is put in place of PORT here. Only
        // the beginning is compared, which leaves room for further text after it.
        EXPECT_TRUE(r.status.startsWith(QString::fromUtf8(c.status).replace(QLatin1String("PORT"), QString::number(lookup.server.Port()))))
            << r.status.toStdString();
        // The last text sent to the callback must equal the stored status, so a window that
        // follows the callback ends on the same message.
        EXPECT_EQ(lookup.statuses.constLast(), r.status);
        EXPECT_TRUE(r.tracks.isEmpty());
        EXPECT_TRUE(r.item.artistName.isEmpty());
        EXPECT_TRUE(lookup.ReadRequests().isEmpty());
    }
}

TEST(LookupDisc, UnreachableServerIsAnError)
{
    Lookup lookup(QStringLiteral("query_200.txt"));
    CFreedbServer refusing;
    refusing.host = QStringLiteral("127.0.0.1");
    refusing.port = RefusingPort();
    // Run() would fill in the test server's port, so the client is called directly with a port
    // that refuses connections.
    EXPECT_FALSE(lookup.client.LookupDisc(lookup.drive, refusing, lookup.result));
    EXPECT_EQ(lookup.result.outcome, CLookupResult::Failed);
    EXPECT_EQ(lookup.result.status, QStringLiteral("Could not reach 127.0.0.1:%1: connection refused").arg(refusing.port));
}

TEST(LookupDisc, FailedReadLeavesThePagesAlone)
{
    // This reply has the success code 210 and its closing dot, so the transfer itself is complete.
    // It lacks the offsets, disc length, DISCID and track titles of a usable record and is turned
    // down for its content, with a general text instead of a server line.
    const QByteArray notARecord = CCddbTestServer::HttpReply(
        "210 rock 0d027403 CD database entry follows\r\n# xmcd\r\nDTITLE=A / B\r\n.\r\n");
    const struct
    {
        QByteArray reply;
        const char *status;
    } cases[] = {
        {notARecord, "Unable to get the disc info..."},
        {CCddbTestServer::FixtureReply(QStringLiteral("read_401.txt")), "401 rock 0d027403 No such CD entry in database."},
        {CCddbTestServer::HttpReply("530 Server error, try again later\r\n"), "530 Server error, try again later"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.status);
        Lookup lookup(QStringLiteral("query_200.txt"), c.reply);
        EXPECT_FALSE(lookup.Run());
        // A failure after a good query has its own outcome, ReadFailed, distinct from the Failed
        // of the query step.
        EXPECT_EQ(lookup.result.outcome, CLookupResult::ReadFailed);
        EXPECT_FALSE(lookup.result.ChangesPages());
        EXPECT_EQ(lookup.result.status, QString::fromUtf8(c.status));
    }
}

TEST(LookupDisc, UnreadableDiscIsReportedAndNothingIsAsked)
{
    Lookup lookup(QStringLiteral("query_200.txt"));
    // Replaces the image made by the constructor with a path where no file exists. The lookup must
    // stop at the disc, before any request goes out.
    lookup.drive = lookup.dir.filePath(QStringLiteral("nothing.cue"));
    EXPECT_FALSE(lookup.Run());
    EXPECT_EQ(lookup.result.outcome, CLookupResult::DiscUnreadable);
    EXPECT_FALSE(lookup.result.ChangesPages());
    ASSERT_EQ(lookup.sink.messages.size(), 1);
    EXPECT_TRUE(lookup.sink.messages.first().contains(lookup.drive));
    EXPECT_TRUE(lookup.server.Requests().isEmpty());
}

TEST(LookupDisc, SeveralMatchesReadTheFirstOrTheChosenOne)
{
    // Without a chooser the first match of the list is read. The request is compared up to its
    // first '&', which leaves out the parameters that follow the command.
    Lookup first(QStringLiteral("query_211.txt"));
    ASSERT_TRUE(first.Run());
    EXPECT_EQ(first.ReadRequests().value(0).section(QLatin1Char('&'), 0, 0),
              QStringLiteral("GET /~cddb/cddb.cgi?cmd=cddb+read+rock+0d027403"));

    Lookup chosen(QStringLiteral("query_211.txt"));
    QStringList offered;
    chosen.client.SetMatchChooser([&offered](const CFreedbMatchArray &matches) {
        for (const CFreedbMatch &m : matches)
            offered.append(m.category);
        // The chooser returns an index counted from 0, so 2 picks the third match, jazz.
        return 2;
    });
    ASSERT_TRUE(chosen.Run());
    EXPECT_EQ(offered, (QStringList{QStringLiteral("rock"), QStringLiteral("folk"), QStringLiteral("jazz")}));
    EXPECT_EQ(chosen.ReadRequests().value(0).section(QLatin1Char('&'), 0, 0),
              QStringLiteral("GET /~cddb/cddb.cgi?cmd=cddb+read+jazz+0d027405"));
    EXPECT_EQ(chosen.result.item.freedbId, QString::number(0x0d027405u)); // the match's identifier

    Lookup refused(QStringLiteral("query_211.txt"));
    // A negative index means that no match was wanted: the lookup counts as cancelled and sends no
    // read.
    refused.client.SetMatchChooser([](const CFreedbMatchArray &) { return -1; });
    EXPECT_FALSE(refused.Run());
    EXPECT_EQ(refused.result.outcome, CLookupResult::Cancelled);
    EXPECT_TRUE(refused.ReadRequests().isEmpty());
}

TEST(LookupDisc, CancelChangesNothing)
{
    Lookup lookup(QStringLiteral("query_202.txt"));
    std::atomic_bool cancel{false};
    lookup.client.SetCancelFlag(&cancel);
    // This takes the place of the callback set by Lookup, so lookup.statuses stays empty. The flag
    // is raised from inside the running lookup, when the query is announced.
    lookup.client.SetStatusCallback([&cancel](const QString &text) {
        if (text.startsWith(QLatin1String("Please wait")))
            cancel = true;
    });
    EXPECT_FALSE(lookup.Run());
    // The canned answer is "no match", which would normally fill in "Unknown" and three track
    // rows. Cancelling has to win over that answer.
    EXPECT_EQ(lookup.result.outcome, CLookupResult::Cancelled);
    EXPECT_FALSE(lookup.result.ChangesPages());
    EXPECT_TRUE(lookup.result.tracks.isEmpty());
    EXPECT_TRUE(lookup.result.item.artistName.isEmpty());
}

TEST(LookupDisc, RecordWithoutSubmitterIsRead)
{
    QByteArray body = CCddbTestServer::FixtureBody(QStringLiteral("read_example.txt"));
    const qsizetype at = body.indexOf("# Submitted via:");
    // Without the line in the fixture, the test would prove nothing about its absence.
    ASSERT_GE(at, 0);
    // Removes the line together with its line feed: if it began at 100 and the feed stood at 130,
    // 31 bytes would go.
    body.remove(at, body.indexOf('\n', at) + 1 - at);
    Lookup lookup(QStringLiteral("query_200.txt"), CCddbTestServer::HttpReply(body));
    ASSERT_TRUE(lookup.Run()) << lookup.result.status.toStdString();
    EXPECT_EQ(lookup.result.item.title, QStringLiteral("Nächte am Fluß"));
    EXPECT_EQ(lookup.result.tracks.size(), 3);
}

TEST(LookupDisc, RecordValuesBeyondTheDisc)
{
    // No DYEAR, four titles for a three-track disc, 3422 seconds.
    const QByteArray record = CCddbTestServer::HttpReply(
        "210 rock 0d027403 CD database entry follows\r\n# xmcd\r\n# Track frame offsets:\r\n# 150\r\n"
        "# Disc length: 3422 seconds\r\n# Submitted via: T 1\r\nDISCID=0d027403\r\nDTITLE=A / B\r\n"
        "TTITLE0=a\r\nTTITLE1=b\r\nTTITLE2=c\r\nTTITLE3=d\r\nEXTT3=\r\n.\r\n");
    Lookup lookup(QStringLiteral("query_200.txt"), record);
    ASSERT_TRUE(lookup.Run());
    // A record without a year gives 0, unlike the 1900 of an unknown disc.
    EXPECT_EQ(lookup.result.item.year, 0);
    // The record's disc length wins over the 10:30 of the disc: 3422 seconds are 57 minutes and 2
    // seconds.
    EXPECT_EQ(lookup.result.item.length, QStringLiteral("57:02"));
    // Track times still come from the disc, since the record lists a single offset. The fourth
    // title has no track on the disc and keeps its row with an empty length.
    EXPECT_EQ(Rows(lookup.result.tracks), (QStringList{QStringLiteral("1|a|03:38"), QStringLiteral("2|b|03:30"),
                                                       QStringLiteral("3|c|03:20"), QStringLiteral("4|d|")}));
}

} // namespace
