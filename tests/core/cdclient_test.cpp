/*
 * Runs the CDDB client against local servers and checks the requests it sends and how it reads
 * matches, records, refusals, broken replies and silence. Where an answer is needed, a test starts
 * a small server with a callback that picks the reply to each request, and points the client at it
 * as the server or as a proxy. Afterwards it looks at the return value, the last status line and
 * the last error, which together tell a match, no match and a failure apart. Tables of cases pair
 * a reply or an address with the outcome it must have.
 */
#include "cdlookup/FreedbClient.h"

#include "CddbTestServer.h"
#include "CdTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Reply = CCddbTestServer::Reply;
using Mode = CCddbTestServer::Mode;

// Minute, second and frame of three track starts and of the disc's end, with 75 frames to a
// second. {3, 40, 37} is 220 * 75 + 37 = 16537 frames, and the last entry gives a length of 10 *
// 60 + 30 = 630 seconds. Both numbers appear in the query lines below.
const CCdToc kExampleToc = {{0, 2, 0}, {3, 40, 37}, {7, 10, 12}, {10, 30, 0}};

// The user and host names come from the test instead of the machine.
class CTestClient final : public CFreedbClient
{
public:
    QString user = QStringLiteral("tester");
    QString host = QStringLiteral("box");

protected:
    QString LogonUserName() const override { return user; }
    QString NetworkHostName() const override { return host; }
};

// Leaves the path at its default, which the request lines expect to be /~cddb/cddb.cgi.
CFreedbServer Loopback(const CCddbTestServer &server)
{
    CFreedbServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = server.Port();
    return s;
}

// Without a line end indexOf gives -1, and left(-1) returns the whole text, so a malformed request
// shows up in full in the failed comparison.
QString RequestLine(const QString &request)
{
    return request.left(request.indexOf(QLatin1String("\r\n")));
}

TEST(FreedbClient, HelloFiltersUserAndHostOrSendsTheEmail)
{
    // Each character that is not allowed becomes one underscore: in "José Smith" the é and the
    // space give Jos__Smith. Empty names become Unknown. An email takes the user's place and is
    // percent-encoded instead, so its own plus sign arrives as %2B and is not read as a separator.
    const struct
    {
        const char *user;
        const char *host;
        const char *email;
        const char *hello;
    } cases[] = {
        {"tester", "box", "", "hello=tester+box+OrlenSuite+5.00&proto=5"},
        {"José Smith", "my-pc.local", "", "hello=Jos__Smith+my_pc_local+OrlenSuite+5.00&proto=5"},
        {"", "", "", "hello=Unknown+Unknown+OrlenSuite+5.00&proto=5"},
        {"tester", "box", "me+cd@example.org", "hello=me%2Bcd%40example.org+box+OrlenSuite+5.00&proto=5"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hello);
        CTestClient client;
        client.user = QString::fromUtf8(c.user);
        client.host = QString::fromUtf8(c.host);
        client.SetEmail(QString::fromUtf8(c.email));
        EXPECT_EQ(client.BuildHello(), QString::fromUtf8(c.hello));
    }
}

TEST(FreedbClient, QueryAndReadRequestLines)
{
    CCddbTestServer server([](const QByteArray &request) {
        return Reply{CCddbTestServer::FixtureReply(request.contains("cddb+query") ? QStringLiteral("query_200.txt")
                                                                                   : QStringLiteral("read_example.txt"))};
    });
    CTestClient client;
    client.SetProtoLevel(6);
    CFreedbMatchArray matches;
    // The disc ID fits the table of contents. Its last byte is the number of tracks, 3; the middle
    // 0x0274 is 628, the 630 seconds less the 2 at which the first track starts; the first byte is
    // the sum of the digits of the start seconds 2, 220 and 430, which is 2 + 4 + 7 = 13, or 0x0d.
    ASSERT_TRUE(client.QueryDisc(Loopback(server), 0x0d027403u, kExampleToc, matches));
    CFreedbRecord record;
    ASSERT_TRUE(client.ReadRecord(Loopback(server), 0x0d027403u, QStringLiteral("rock"), record));

    const QStringList requests = server.Requests();
    ASSERT_EQ(requests.size(), 2);
    // After the ID come the number of tracks, the start of each track in frames and the length in
    // seconds. The plus signs separate the words of the command.
    EXPECT_EQ(RequestLine(requests[0]),
              QStringLiteral("GET /~cddb/cddb.cgi?cmd=cddb+query+0d027403+3+150+16537+32262+630"
                             "&hello=tester+box+OrlenSuite+5.00&proto=6 HTTP/1.1"));
    EXPECT_EQ(RequestLine(requests[1]),
              QStringLiteral("GET /~cddb/cddb.cgi?cmd=cddb+read+rock+0d027403&hello=tester+box+OrlenSuite+5.00&proto=6 HTTP/1.1"));
    // The port belongs in the Host header here because it is not the default one for HTTP; the
    // proxy test, with the default port, expects the bare name.
    EXPECT_TRUE(requests[0].contains(QStringLiteral("\r\nHost: 127.0.0.1:%1\r\n").arg(server.Port())));
    EXPECT_TRUE(requests[0].contains(QLatin1String("\r\nUser-Agent: OrlenSuite/5.00\r\n")));
}

TEST(FreedbClient, ServerTextIsEncodedBeforeItReturnsInARequest)
{
    CCddbTestServer server([](const QByteArray &) { return Reply{CCddbTestServer::FixtureReply(QStringLiteral("read_example.txt"))}; });
    CTestClient client;
    CFreedbRecord record;
    // The result is ignored, as only the request matters here. Unencoded, the ampersand in the
    // category would start a second cmd parameter; it becomes %26, the equals sign %3D and the
    // space %20. The ID is padded to eight digits, so 0x1 is sent as 00000001.
    client.ReadRecord(Loopback(server), 0x1u, QStringLiteral("rock&cmd=x y"), record);
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_TRUE(RequestLine(server.Requests()[0]).startsWith(QLatin1String("GET /~cddb/cddb.cgi?cmd=cddb+read+rock%26cmd%3Dx%20y+00000001&")));
}

TEST(FreedbClient, ProxiedRequestNamesTheServerAndTheCredentials)
{
    CCddbTestServer proxy([](const QByteArray &) { return Reply{CCddbTestServer::FixtureReply(QStringLiteral("query_202.txt"))}; });
    for (const bool withUser : {true, false}) {
        SCOPED_TRACE(withUser);
        CTestClient client;
        // The password is set in both passes, but without a user name no credentials may be sent.
        client.SetProxy(QStringLiteral("127.0.0.1"), proxy.Port(), withUser ? QStringLiteral("alice") : QString(),
                        QStringLiteral("s3cret"));
        CFreedbServer server;
        // This host is never contacted: the request goes to the proxy on the loopback address and
        // names the server by its full URL.
        server.host = QStringLiteral("cddb.example.org");
        CFreedbMatchArray matches;
        EXPECT_FALSE(client.QueryDisc(server, 0x0d027403u, kExampleToc, matches));
        EXPECT_EQ(client.LastStatusLine(), QStringLiteral("202 No match for disc ID 0d027403."));
        // One proxy serves both passes and keeps every request, so the last one is the one just
        // sent.
        const QString request = proxy.Requests().constLast();
        EXPECT_EQ(RequestLine(request), QStringLiteral("GET http://cddb.example.org/~cddb/cddb.cgi?cmd=cddb+query+0d027403+3+150+16537+32262+630"
                                                       "&hello=tester+box+OrlenSuite+5.00&proto=5 HTTP/1.1"));
        EXPECT_TRUE(request.contains(QLatin1String("\r\nHost: cddb.example.org\r\n")));
        EXPECT_EQ(request.contains(QLatin1String("\r\nProxy-Authorization: Basic YWxpY2U6czNjcmV0\r\n")), withUser);
    }
}

TEST(FreedbClient, ServerUrlTakesItsSchemeFromTheHostOrThePort)
{
    const struct
    {
        const char *host;
        qint32 port;
        const char *path;
        const char *url;
    } cases[] = {
        {"gnudb.gnudb.org", 80, "/~cddb/cddb.cgi", "http://gnudb.gnudb.org:80/~cddb/cddb.cgi?q"},
        {"gnudb.gnudb.org", 443, "/~cddb/cddb.cgi", "https://gnudb.gnudb.org:443/~cddb/cddb.cgi?q"},
        {"https://cddb.example.org", 8443, "cgi-bin/cddb.cgi", "https://cddb.example.org:8443/cgi-bin/cddb.cgi?q"},
        {"HTTP://cddb.example.org", 443, "/cddb.cgi", "http://cddb.example.org:443/cddb.cgi?q"},
    };
    for (const auto &c : cases) {
        CFreedbServer server;
        server.host = QString::fromLatin1(c.host);
        server.port = c.port;
        server.path = QString::fromLatin1(c.path);
        EXPECT_EQ(server.Url(QStringLiteral("q")), QString::fromLatin1(c.url));
    }
}

// Shared by the query and the read tests; the read test leaves statusLine empty and does not check
// it.
struct ReplyCase
{
    const char *name;
    Reply reply;
    bool ok;
    const char *statusLine;
    const char *error; // what LastError() holds, with PORT for the server's port
};

// No error expected: none; else the error begins with the expected text.
::testing::AssertionResult ErrorIs(const QString &error, const char *expected, const CCddbTestServer &server)
{
    // The server's port is known only at run time, so the tables write PORT and it is filled in
    // here.
    const QString text = QString::fromUtf8(expected).replace(QLatin1String("PORT"), QString::number(server.Port()));
    // Every text starts with an empty one, so an expected empty error needs its own test or any
    // error would pass. Comparing just the beginning lets "401 " stand for a refusal whatever
    // words follow.
    if (text.isEmpty() ? error.isEmpty() : error.startsWith(text))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "error: \"" << error.toStdString() << "\"";
}

// Every way a reply can go; the client's time-out is short so that silence shows quickly.
TEST(FreedbClient, QueryRepliesEndInBoundedTime)
{
    const QByteArray matchReply = CCddbTestServer::FixtureReply(QStringLiteral("query_200.txt"));
    const QByteArray listBody = CCddbTestServer::FixtureBody(QStringLiteral("query_211.txt"));
    QByteArray lfOnly = CCddbTestServer::FixtureReply(QStringLiteral("query_211.txt"));
    lfOnly.replace("\r\n", "\n");
    QByteArray chunked = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Cuts the body every 40 bytes without regard to its lines, so that lines can be split between
    // chunks and have to be joined again. Chunk sizes are written in hexadecimal: 40 becomes 28.
    for (qsizetype at = 0; at < listBody.size(); at += 40) {
        const QByteArray piece = listBody.mid(at, 40);
        chunked += QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
    }
    // A chunk of size zero ends the body.
    chunked += "0\r\n\r\n";
    QByteArray oversized = "211 Found inexact matches\r\n";
    // Stops at the first line that takes the body past 1024 * 1024 = 1048576 bytes, so the limit
    // is exceeded by less than one line. The HTTP headers are added only afterwards and do not
    // count towards it.
    while (oversized.size() <= 1024 * 1024)
        oversized += "rock 0d027403 Some Band / Some Album That Never Ends\r\n";
    oversized = CCddbTestServer::HttpReply(oversized);
    const char *listLine = "211 Found inexact matches, list follows (until terminating `.')";
    // The time-out limits the silence between bytes and not the whole exchange. At 40 ms a byte,
    // the 25 bytes of the dripped body alone take about 1000 ms, which is more than 700, and the
    // query still succeeds; a server silent for 2500 ms fails.
    const ReplyCase cases[] = {
        {"200", {matchReply}, true, "200 rock 0d027403 Héloïse Brånd / Nächte am Fluß", ""},
        {"202", {CCddbTestServer::FixtureReply(QStringLiteral("query_202.txt"))}, false, "202 No match for disc ID 0d027403.", ""},
        {"403", {CCddbTestServer::FixtureReply(QStringLiteral("query_403.txt"))}, false, "403 Database entry is corrupt.", "403 Database entry is corrupt."},
        {"500", {CCddbTestServer::FixtureReply(QStringLiteral("query_500.txt"))}, false, "500 Unknown developer email", "500 Unknown developer email"},
        {"headers and body ending in LF alone", {lfOnly}, true, listLine, ""},
        {"chunked body", {chunked}, true, listLine, ""},
        {"silent longer than the time-out", {matchReply, Mode::Silent, 2500}, false, "", "127.0.0.1:PORT sent nothing for 700 ms"},
        {"a byte more often than the time-out", {CCddbTestServer::HttpReply("200 rock 0d027403 A / B\r\n"), Mode::Drip, 0, 40}, true, "200 rock 0d027403 A / B", ""},
        {"list closed before its terminator", {CCddbTestServer::FixtureReply(QStringLiteral("query_211.txt")), Mode::CloseMidway}, false, listLine,
         "The reply from 127.0.0.1:PORT ended before its list was complete"},
        {"list without any match", {CCddbTestServer::HttpReply("211 Found inexact matches\r\n.\r\n")}, false, "211 Found inexact matches",
         "127.0.0.1:PORT sent a list of matches that could not be read"},
        {"garbage", {QByteArrayLiteral("\x01\x02garbage without any header")}, false, "", "127.0.0.1:PORT sent a reply that is not valid HTTP"},
        {"HTTP without a CDDB body", {CCddbTestServer::HttpReply("<html>Not found</html>")}, false, "",
         "127.0.0.1:PORT did not send a CDDB reply: <html>Not found</html>"},
        {"HTTP error", {"HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n"}, false, "",
         "127.0.0.1:PORT answered HTTP 500 Internal Server Error"},
        {"oversized", {oversized}, false, "", "The reply from 127.0.0.1:PORT is larger than 1048576 bytes"},
    };
    for (const ReplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A new server and client for each case keep the status line and error of one reply out of
        // the next. The callback refers to c, which lives longer than the server.
        CCddbTestServer server([&c](const QByteArray &) { return c.reply; });
        CTestClient client;
        client.SetProtoLevel(6);
        client.SetTimeout(700);
        CFreedbMatchArray matches;
        EXPECT_EQ(client.QueryDisc(Loopback(server), 0x0d027403u, kExampleToc, matches), c.ok);
        // No match is not an error: a 202 returns false with its status line set and LastError
        // empty. The status line stays empty where no CDDB status was accepted, as after silence,
        // an HTTP error or an oversized reply.
        EXPECT_EQ(client.LastStatusLine(), QString::fromUtf8(c.statusLine));
        EXPECT_TRUE(ErrorIs(client.LastError(), c.error, server));
    }
}

TEST(FreedbClient, ServerWordsReachTheUserWithoutControlCharactersAndCut)
{
    // Holds escape, bell and delete characters, and C2 9B, which in UTF-8 is a single control
    // character. The run of 300 letters makes the text longer than the client may pass on.
    const QByteArray garbled = "\x1b[2J\x1b[31mgone\x07\x7f\xc2\x9b" + QByteArray(300, 'x');
    const struct
    {
        const char *name;
        QByteArray reply;
        QString start;
    } cases[] = {
        {"refusal", "500 " + garbled + "\r\n", QStringLiteral("500 ")},
        {"not a CDDB reply", garbled + "\r\n", QStringLiteral("127.0.0.1:PORT did not send a CDDB reply: ")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CCddbTestServer server([&c](const QByteArray &) { return Reply{CCddbTestServer::HttpReply(c.reply)}; });
        CTestClient client;
        // At protocol level 6 the server's text is UTF-8, so C2 9B has to be decoded as one
        // character before the control characters are replaced.
        client.SetProtoLevel(6);
        CFreedbMatchArray matches;
        EXPECT_FALSE(client.QueryDisc(Loopback(server), 0x0d027403u, kExampleToc, matches));
        const QString error = client.LastError();
        EXPECT_TRUE(error.startsWith(QString(c.start).replace(QLatin1String("PORT"), QString::number(server.Port()))))
            << error.toStdString();
        // Each control character is replaced by one U+FFFD and the printable rest stays: escape
        // plus "[2J" loses only the escape, and bell, delete and C2 9B give three marks in a row.
        EXPECT_TRUE(error.contains(QStringLiteral("\uFFFD[2J\uFFFD[31mgone\uFFFD\uFFFD\uFFFDxxx"))) << error.toStdString();
        // The check above covers only one stretch of the text, so here every character is looked
        // at.
        for (const QChar ch : error)
            EXPECT_NE(ch.category(), QChar::Other_Control) << ch.unicode();
        // At most 200 characters of the server's text may follow the opening words. For the
        // refusal "500 " adds 4, which makes 204, while the 300 letters alone would be longer.
        EXPECT_LE(error.size(), 200 + c.start.size());
    }
}

TEST(FreedbClient, QueryFollowsARedirect)
{
    // Only the original path is redirected, so a client that asked for the same path again would
    // get the redirect once more and never the match. The Location has no host and must be
    // resolved against the server just asked.
    CCddbTestServer server([](const QByteArray &request) {
        if (request.startsWith("GET /~cddb/cddb.cgi?"))
            return Reply{"HTTP/1.1 301 Moved Permanently\r\nLocation: /cgi-bin/cddb.cgi?moved=1\r\nContent-Length: 0\r\n\r\n"};
        return Reply{CCddbTestServer::FixtureReply(QStringLiteral("query_200.txt"))};
    });
    CTestClient client;
    CFreedbMatchArray matches;
    ASSERT_TRUE(client.QueryDisc(Loopback(server), 0x0d027403u, kExampleToc, matches)) << client.LastError().toStdString();
    EXPECT_EQ(matches.size(), 1);
    // One request for the old path and one for the new, so the redirect was followed exactly once.
    EXPECT_EQ(server.Requests().size(), 2);
}

TEST(FreedbClient, ReadWaitsForTheTerminator)
{
    const QByteArray record = CCddbTestServer::FixtureReply(QStringLiteral("read_example.txt"));
    // The terminating line decides when a record is complete, not the end of the connection: bytes
    // after it are ignored, and a close before it is an error. A refusal such as 401 has no list,
    // so its single line must be reported without waiting for a terminator.
    const ReplyCase cases[] = {
        {"complete", {record}, true, "", ""},
        {"closed mid-reply", {record, Mode::CloseMidway}, false, "", "The reply from 127.0.0.1:PORT ended before its list was complete"},
        {"one-line error then close", {CCddbTestServer::FixtureReply(QStringLiteral("read_401.txt"))}, false, "", "401 "},
        {"terminator followed by more bytes", {record + "trailing junk"}, true, "", ""},
    };
    for (const ReplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        CCddbTestServer server([&c](const QByteArray &) { return c.reply; });
        CTestClient client;
        client.SetProtoLevel(6);
        CFreedbRecord r;
        EXPECT_EQ(client.ReadRecord(Loopback(server), 0x0d027403u, QStringLiteral("rock"), r), c.ok);
        // Checked in the failed cases too, so the ID must be set even when no complete record
        // arrives.
        EXPECT_EQ(r.discId, 0x0d027403u);
        EXPECT_TRUE(ErrorIs(client.LastError(), c.error, server));
        if (c.ok) {
            // value(0) gives an empty text when there are no tracks, so a record without titles
            // fails this check instead of reading past the list.
            EXPECT_EQ(r.trackTitles.value(0), QStringLiteral("Prélude"));
        }
    }
}

TEST(FreedbClient, CancelEndsASilentExchange)
{
    CCddbTestServer server([](const QByteArray &) {
        return Reply{CCddbTestServer::FixtureReply(QStringLiteral("query_200.txt")), Mode::Silent, 20000};
    });
    // Set before the query starts, so no second thread is needed to cancel it. The client gets a
    // pointer to the flag, which is declared first and so outlives the client.
    std::atomic_bool cancel{true};
    CTestClient client;
    client.SetCancelFlag(&cancel);
    // Longer than the 20000 ms for which the server stays silent. A client that ignored the flag
    // would in the end receive the match and return true, and the test would fail.
    client.SetTimeout(60000);
    CFreedbMatchArray matches;
    EXPECT_FALSE(client.QueryDisc(Loopback(server), 0x0d027403u, kExampleToc, matches));
}

TEST(FreedbClient, UnreachableServersFailWithinTheTimeOut)
{
    // Has to stay alive through the loop, because the second case connects to its port.
    CUnacceptedListener stalled;
    const struct
    {
        const char *name;
        quint16 port;
        const char *error;
    } cases[] = {
        {"refused", RefusingPort(), "Could not reach 127.0.0.1:PORT: connection refused"},
        {"connect never completes", stalled.Port(), "Could not reach 127.0.0.1:PORT: no connection within 500 ms"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CTestClient client;
        client.SetTimeout(500);
        CFreedbServer s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = c.port;
        CFreedbMatchArray matches;
        EXPECT_FALSE(client.QueryDisc(s, 0x0d027403u, kExampleToc, matches));
        // No reply was read, so there must be no status line that a caller could take for the
        // server's answer.
        EXPECT_TRUE(client.LastStatusLine().isEmpty());
        // The whole text is compared here and not just its beginning, since it contains no words
        // from a server that could vary. The 500 ms in it is the time-out set above.
        EXPECT_EQ(client.LastError(), QString::fromLatin1(c.error).replace(QLatin1String("PORT"), QString::number(c.port)));
    }
}

} // namespace
