#include "cdlookup/FreedbClient.h"

#include "CddbTestServer.h"
#include "CdTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Reply = CCddbTestServer::Reply;
using Mode = CCddbTestServer::Mode;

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

CFreedbServer Loopback(const CCddbTestServer &server)
{
    CFreedbServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = server.Port();
    return s;
}

QString RequestLine(const QString &request)
{
    return request.left(request.indexOf(QLatin1String("\r\n")));
}

TEST(FreedbClient, HelloFiltersUserAndHostOrSendsTheEmail)
{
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
    ASSERT_TRUE(client.QueryDisc(Loopback(server), 0x0d027403u, kExampleToc, matches));
    CFreedbRecord record;
    ASSERT_TRUE(client.ReadRecord(Loopback(server), 0x0d027403u, QStringLiteral("rock"), record));

    const QStringList requests = server.Requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(RequestLine(requests[0]),
              QStringLiteral("GET /~cddb/cddb.cgi?cmd=cddb+query+0d027403+3+150+16537+32262+630"
                             "&hello=tester+box+OrlenSuite+5.00&proto=6 HTTP/1.0"));
    EXPECT_EQ(RequestLine(requests[1]),
              QStringLiteral("GET /~cddb/cddb.cgi?cmd=cddb+read+rock+0d027403&hello=tester+box+OrlenSuite+5.00&proto=6 HTTP/1.0"));
    EXPECT_FALSE(requests[0].contains(QLatin1String("Accept")));
}

TEST(FreedbClient, ServerTextIsEncodedBeforeItReturnsInARequest)
{
    CCddbTestServer server([](const QByteArray &) { return Reply{CCddbTestServer::FixtureReply(QStringLiteral("read_example.txt"))}; });
    CTestClient client;
    CFreedbRecord record;
    client.ReadRecord(Loopback(server), 0x1u, QStringLiteral("rock&cmd=x y"), record);
    ASSERT_EQ(server.Requests().size(), 1);
    EXPECT_TRUE(RequestLine(server.Requests()[0]).startsWith(QLatin1String("GET /~cddb/cddb.cgi?cmd=cddb+read+rock%26cmd%3Dx%20y+00000001&")));
}

TEST(FreedbClient, ProxiedRequestCarriesExactlyTheProxyHeaders)
{
    CCddbTestServer proxy([](const QByteArray &) { return Reply{CCddbTestServer::FixtureReply(QStringLiteral("query_202.txt"))}; });
    for (const bool withUser : {true, false}) {
        SCOPED_TRACE(withUser);
        CTestClient client;
        client.SetProxy(QStringLiteral("127.0.0.1"), proxy.Port(), withUser ? QStringLiteral("alice") : QString(),
                        QStringLiteral("s3cret"));
        CFreedbServer server;
        server.host = QStringLiteral("cddb.example.org");
        CFreedbMatchArray matches;
        EXPECT_FALSE(client.QueryDisc(server, 0x0d027403u, kExampleToc, matches));
        const QString request = proxy.Requests().constLast();
        const QString expectedHeaders = withUser
            ? QStringLiteral("\r\nProxy-Authorization: Basic YWxpY2U6czNjcmV0\r\nHost: cddb.example.org\r\n\r\n")
            : QStringLiteral("\r\nHost: cddb.example.org\r\n\r\n");
        EXPECT_EQ(request, QStringLiteral("GET http://cddb.example.org/~cddb/cddb.cgi?cmd=cddb+query+0d027403+3+150+16537+32262+630"
                                          "&hello=tester+box+OrlenSuite+5.00&proto=5 HTTP/1.0") + expectedHeaders);
    }
}

struct ReplyCase
{
    const char *name;
    Reply reply;
    bool ok;
    const char *statusLine;
};

// Every way a reply can go; the client's time-out is short so that silence shows quickly.
TEST(FreedbClient, QueryRepliesEndInBoundedTime)
{
    const QByteArray matchReply = CCddbTestServer::FixtureReply(QStringLiteral("query_200.txt"));
    QByteArray oversized = CCddbTestServer::HttpReply("211 Found inexact matches\r\n");
    while (oversized.size() <= 1024 * 1024)
        oversized += "rock 0d027403 Some Band / Some Album That Never Ends\r\n";
    const ReplyCase cases[] = {
        {"200", {matchReply}, true, "200 rock 0d027403 Héloïse Brånd / Nächte am Fluß"},
        {"202", {CCddbTestServer::FixtureReply(QStringLiteral("query_202.txt"))}, false, "202 No match for disc ID 0d027403."},
        {"403", {CCddbTestServer::FixtureReply(QStringLiteral("query_403.txt"))}, false, "403 Database entry is corrupt."},
        {"500", {CCddbTestServer::FixtureReply(QStringLiteral("query_500.txt"))}, false, "500 Unknown developer email"},
        {"silent longer than the time-out", {matchReply, Mode::Silent, 2500}, false, ""},
        {"a byte more often than the time-out", {CCddbTestServer::HttpReply("200 rock 0d027403 A / B\r\n"), Mode::Drip, 0, 40}, true, "200 rock 0d027403 A / B"},
        {"list closed before its terminator", {CCddbTestServer::FixtureReply(QStringLiteral("query_211.txt")), Mode::CloseMidway}, false, "211 Found inexact matches, list follows (until terminating `.')"},
        {"garbage", {QByteArrayLiteral("\x01\x02garbage without any header")}, false, ""},
        {"HTTP without a CDDB body", {CCddbTestServer::HttpReply("<html>Not found</html>")}, false, "<html>Not found</html>"},
        {"oversized", {oversized}, false, "211 Found inexact matches"},
    };
    for (const ReplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        CCddbTestServer server([&c](const QByteArray &) { return c.reply; });
        CTestClient client;
        client.SetProtoLevel(6);
        client.SetTimeout(700);
        CFreedbMatchArray matches;
        EXPECT_EQ(client.QueryDisc(Loopback(server), 0x0d027403u, kExampleToc, matches), c.ok);
        EXPECT_EQ(client.LastStatusLine(), QString::fromUtf8(c.statusLine));
    }
}

TEST(FreedbClient, ReadWaitsForTheTerminator)
{
    const QByteArray record = CCddbTestServer::FixtureReply(QStringLiteral("read_example.txt"));
    const ReplyCase cases[] = {
        {"complete", {record}, true, ""},
        {"closed mid-reply", {record, Mode::CloseMidway}, false, ""},
        {"one-line error then close", {CCddbTestServer::FixtureReply(QStringLiteral("read_401.txt"))}, false, ""},
        {"terminator followed by more bytes", {record + "trailing junk"}, true, ""},
    };
    for (const ReplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        CCddbTestServer server([&c](const QByteArray &) { return c.reply; });
        CTestClient client;
        client.SetProtoLevel(6);
        CFreedbRecord r;
        EXPECT_EQ(client.ReadRecord(Loopback(server), 0x0d027403u, QStringLiteral("rock"), r), c.ok);
        EXPECT_EQ(r.discId, 0x0d027403u);
        if (c.ok) {
            EXPECT_EQ(r.trackTitles.value(0), QStringLiteral("Prélude"));
        }
    }
}

TEST(FreedbClient, CancelEndsASilentExchange)
{
    CCddbTestServer server([](const QByteArray &) {
        return Reply{CCddbTestServer::FixtureReply(QStringLiteral("query_200.txt")), Mode::Silent, 20000};
    });
    std::atomic_bool cancel{true};
    CTestClient client;
    client.SetCancelFlag(&cancel);
    client.SetTimeout(60000);
    CFreedbMatchArray matches;
    EXPECT_FALSE(client.QueryDisc(Loopback(server), 0x0d027403u, kExampleToc, matches));
}

TEST(FreedbClient, UnreachableServerFails)
{
    quint16 port = 0;
    {
        CCddbTestServer closed([](const QByteArray &) { return Reply{}; });
        port = closed.Port();
    }
    CTestClient client;
    CFreedbServer s;
    s.host = QStringLiteral("127.0.0.1");
    s.port = port;
    CFreedbMatchArray matches;
    EXPECT_FALSE(client.QueryDisc(s, 0x0d027403u, kExampleToc, matches));
    EXPECT_TRUE(client.LastStatusLine().isEmpty());
}

} // namespace
