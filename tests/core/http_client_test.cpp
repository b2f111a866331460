/*
 * Runs the HTTP client's blocking GET against small local servers that play back scripted bytes. A
 * helper fills in a request with short limits, the test changes what it needs, and the reply's
 * error, status, body and message are compared. The scripted server maps request bytes to a reply
 * and records what it received, so both ends of an exchange can be checked. Other ports refuse or
 * stall the connection, for failures that come before any HTTP is spoken. Clock checks catch a
 * call that gives the right error too late.
 */
#include "net/HttpClient.h"

#include "CddbTestServer.h"

#include <QElapsedTimer>
#include <atomic>
#include <gtest/gtest.h>

namespace {

using Reply = CCddbTestServer::Reply;
using Mode = CCddbTestServer::Mode;

// The path must bring its own leading slash, as it is joined directly to the port.
QString Url(quint16 port, const char *path = "/cgi")
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(QLatin1String(path));
}

// The host and port in the form the client's messages use to name the other end.
QString Peer(quint16 port)
{
    return QStringLiteral("127.0.0.1:%1").arg(port);
}

CHttpRequest Request(const QString &url)
{
    CHttpRequest request;
    request.url = url;
    // The idle limit is the shortest and the overall deadline the longest, so a silent server
    // trips the idle limit well before the deadline.
    request.connectTimeoutMs = 1000;
    request.deadlineMs = 4000;
    request.idleTimeoutMs = 600;
    return request;
}

// The head must end with its own line break, because the next header is appended directly. Sizes
// are hexadecimal: "210 found" with its line break is 11 bytes and is announced as b.
QByteArray Chunked(const QByteArray &head, const QList<QByteArray> &chunks)
{
    QByteArray bytes = head + "Transfer-Encoding: chunked\r\n\r\n";
    for (const QByteArray &chunk : chunks)
        bytes += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    // A chunk of size zero and an empty line end the body. These are exactly 5 bytes, so
    // chopped(5) in the cut case below removes just this ending.
    return bytes + "0\r\n\r\n";
}

// Status 0 means that no status line was understood. An empty body in a failing case is not
// compared at all.
struct ReplyCase
{
    const char *name;
    Reply reply;
    HttpError error;
    int status;
    QByteArray body;
};

// One server reply each; every case ends well inside the request's deadline.
TEST(HttpClient, RepliesAndTheirOutcomes)
{
    const QByteArray big(2048, 'x');
    // Cut replies keep the bytes that did arrive, as "short" shows for 5 of 100 announced. The two
    // time-outs differ in status: the silent server has sent nothing, while the dripping one has
    // already got its header through.
    const ReplyCase cases[] = {
        {"Content-Length", {"HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\n\r\nhello"}, HttpError::None, 200, "hello"},
        {"headers ending in LF alone", {"HTTP/1.1 200 OK\nContent-Type: text/plain\n\nline one\nline two\n"}, HttpError::None, 200, "line one\nline two\n"},
        {"chunked body", {Chunked("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n", {"210 found\r\n", "two\r\n", ".\r\n"})}, HttpError::None, 200, "210 found\r\ntwo\r\n.\r\n"},
        {"body until close", {"HTTP/1.0 200 OK\r\n\r\nall of it"}, HttpError::None, 200, "all of it"},
        {"error status keeps its body", {"HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"}, HttpError::HttpStatus, 404, "gone"},
        {"server error", {"HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n"}, HttpError::HttpStatus, 503, ""},
        {"announced body too large", {"HTTP/1.1 200 OK\r\nContent-Length: 2048\r\n\r\n" + big}, HttpError::TooLarge, 200, ""},
        {"body until close too large", {"HTTP/1.0 200 OK\r\n\r\n" + big}, HttpError::TooLarge, 200, ""},
        {"closed before Content-Length", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nshort"}, HttpError::Cut, 200, "short"},
        {"chunked body cut", {Chunked("HTTP/1.1 200 OK\r\n", {"abc"}).chopped(5)}, HttpError::Cut, 200, "abc"},
        {"closed without a reply", {QByteArray()}, HttpError::Cut, 0, ""},
        {"not HTTP", {"\x01\x02garbage without any header\r\n"}, HttpError::Protocol, 0, ""},
        {"silent longer than allowed", {"HTTP/1.0 200 OK\r\n\r\nlate", Mode::Silent, 3000}, HttpError::Timeout, 0, ""},
        {"drip feed past the deadline", {"HTTP/1.0 200 OK\r\n\r\n" + QByteArray(200, 'd'), Mode::Drip, 0, 50}, HttpError::Timeout, 200, ""},
    };
    for (const ReplyCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The server lives for one round only, so the reference to the case stays valid as long as
        // the server can use it.
        CCddbTestServer server([&c](const QByteArray &) { return c.reply; });
        CHttpRequest request = Request(Url(server.Port()));
        // Half the size of the 2048-byte body, so both the announced and the unannounced one
        // exceed the limit.
        request.maxBytes = 1024;
        request.deadlineMs = 2000;
        QElapsedTimer clock;
        clock.start();
        const CHttpReply reply = Http::Get(request);
        // Allows 1.5 s on top of the 2 s deadline for slow machines.
        EXPECT_LT(clock.elapsed(), 3500);
        EXPECT_EQ(reply.error, c.error) << reply.message.toStdString();
        EXPECT_EQ(reply.status, c.status) << reply.message.toStdString();
        if (c.error == HttpError::None || !c.body.isEmpty()) {
            EXPECT_EQ(reply.body, c.body);
        }
        // Each failure must name the host and port, so a user can tell which server it was.
        if (c.error != HttpError::None) {
            EXPECT_TRUE(reply.message.contains(Peer(server.Port()))) << reply.message.toStdString();
        }
    }
}

TEST(HttpClient, ReplyCarriesStatusTypeAndFinalUrl)
{
    // Two redirects lead from /start over /next to the final address, which makes three requests.
    // Retry-After appears in the second and third reply with different values, to show which one
    // is kept.
    CCddbTestServer server([](const QByteArray &request) {
        if (request.startsWith("GET /start "))
            return Reply{"HTTP/1.1 302 Found\r\nLocation: /next\r\nContent-Length: 0\r\n\r\n"};
        if (request.startsWith("GET /next "))
            return Reply{"HTTP/1.1 301 Moved\r\nLocation: /final?x=1\r\nRetry-After: 9\r\nContent-Length: 0\r\n\r\n"};
        // The zero byte is added separately, because a QByteArray made from a C string stops at
        // the first zero. With it the body has the announced 3 bytes.
        return Reply{QByteArray("HTTP/1.1 200 OK\r\nContent-Type: image/jpeg\r\nretry-after:  5 \r\nContent-Length: 3\r\n\r\n\xff\xd8") + '\0'};
    });
    const CHttpReply reply = Http::Get(Request(Url(server.Port(), "/start")));
    ASSERT_TRUE(reply.Ok()) << reply.message.toStdString();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.contentType, QByteArray("image/jpeg"));
    EXPECT_EQ(reply.body, QByteArray("\xff\xd8\x00", 3));
    // The relative Location is resolved against the server that sent it, and the query is kept.
    EXPECT_EQ(reply.finalUrl, Url(server.Port(), "/final?x=1"));
    EXPECT_EQ(reply.Header("Retry-After"), QByteArray("5")); // the last reply's, found in any case
    // Headers of the redirects must not leak into the final reply.
    EXPECT_TRUE(reply.Header("Location").isEmpty());
    EXPECT_EQ(server.Requests().size(), 3);
}

TEST(HttpClient, FourthRedirectIsNotFollowed)
{
    CCddbTestServer server([](const QByteArray &) {
        return Reply{"HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\n\r\n"};
    });
    const CHttpReply reply = Http::Get(Request(Url(server.Port())));
    EXPECT_EQ(reply.error, HttpError::TooManyRedirects);
    // The first request plus three followed redirects make 4; the fourth redirect is reported
    // instead of followed.
    EXPECT_EQ(server.Requests().size(), 4);
    EXPECT_EQ(reply.message, Peer(server.Port()) + QStringLiteral(" redirected more than 3 times"));
}

TEST(HttpClient, RequestCarriesUserAgentAndHeaders)
{
    CCddbTestServer server([](const QByteArray &) { return Reply{"HTTP/1.0 200 OK\r\n\r\n"}; });
    CHttpRequest request = Request(Url(server.Port(), "/ws/2/discid/abc?inc=recordings"));
    request.userAgent = "CalyxTest/1.0 ( tester@example.org )";
    request.headers = {"Accept: application/xml"};
    ASSERT_TRUE(Http::Get(request).Ok());
    // value(0) yields an empty string if nothing was recorded, so the checks below fail instead of
    // crashing.
    const QString head = server.Requests().value(0);
    EXPECT_TRUE(head.startsWith(QLatin1String("GET /ws/2/discid/abc?inc=recordings HTTP/1.1\r\n")));
    // The line breaks on both sides make sure that a whole header line matches, not part of one.
    EXPECT_TRUE(head.contains(QLatin1String("\r\nUser-Agent: CalyxTest/1.0 ( tester@example.org )\r\n")));
    EXPECT_TRUE(head.contains(QLatin1String("\r\nAccept: application/xml\r\n")));
    EXPECT_TRUE(head.contains(QStringLiteral("\r\nHost: 127.0.0.1:%1\r\n").arg(server.Port())));
}

TEST(HttpClient, ProxyGetsTheWholeUrlAndBasicCredentials)
{
    // One proxy serves both rounds, so each round must look at the last recorded request.
    CCddbTestServer proxy([](const QByteArray &) { return Reply{"HTTP/1.0 200 OK\r\n\r\nvia proxy"}; });
    for (const bool withUser : {true, false}) {
        SCOPED_TRACE(withUser);
        CHttpRequest request = Request(QStringLiteral("http://cddb.example.org/~cddb/cddb.cgi?cmd=x"));
        request.proxy.host = QStringLiteral("127.0.0.1");
        request.proxy.port = proxy.Port();
        request.proxy.user = withUser ? QStringLiteral("alice") : QString();
        request.proxy.password = QStringLiteral("s3cret");
        // The reply text can only come from the proxy, which shows that the target host was not
        // contacted directly.
        const CHttpReply reply = Http::Get(request);
        ASSERT_TRUE(reply.Ok()) << reply.message.toStdString();
        EXPECT_EQ(reply.body, QByteArray("via proxy"));
        const QString head = proxy.Requests().constLast();
        // A proxy needs the full address in the request line, while the Host header still names
        // the target.
        EXPECT_TRUE(head.startsWith(QLatin1String("GET http://cddb.example.org/~cddb/cddb.cgi?cmd=x HTTP/1.1\r\n")));
        EXPECT_TRUE(head.contains(QLatin1String("\r\nHost: cddb.example.org\r\n")));
        // The password is set in both rounds, but without a user name no credentials may be sent.
        EXPECT_EQ(head.contains(QLatin1String("\r\nProxy-Authorization: Basic YWxpY2U6czNjcmV0\r\n")), withUser);
    }
}

TEST(HttpClient, ConnectFailuresNameThePeer)
{
    const quint16 refusing = RefusingPort();
    const CHttpReply refused = Http::Get(Request(Url(refusing)));
    EXPECT_EQ(refused.error, HttpError::Refused);
    EXPECT_EQ(refused.message, QStringLiteral("Could not reach %1: connection refused").arg(Peer(refusing)));

    CHttpRequest viaProxy = Request(QStringLiteral("http://cddb.example.org/"));
    viaProxy.proxy.host = QStringLiteral("127.0.0.1");
    viaProxy.proxy.port = refusing;
    // With a proxy in between, the message names the proxy as the end that could not be reached,
    // not the target.
    EXPECT_EQ(Http::Get(viaProxy).message,
              QStringLiteral("Could not reach proxy %1: connection refused").arg(Peer(refusing)));

    CUnacceptedListener stalled;
    CHttpRequest request = Request(Url(stalled.Port()));
    // Shorter than the helper's 1000 ms, and the message must quote this very value.
    request.connectTimeoutMs = 500;
    QElapsedTimer clock;
    clock.start();
    const CHttpReply stalledReply = Http::Get(request);
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_EQ(stalledReply.error, HttpError::ConnectTimeout) << stalledReply.message.toStdString();
    EXPECT_EQ(stalledReply.message,
              QStringLiteral("Could not reach %1: no connection within 500 ms").arg(Peer(stalled.Port())));

    EXPECT_EQ(Http::Get(Request(QStringLiteral("ftp://127.0.0.1/file"))).error, HttpError::InvalidUrl);
}

TEST(HttpClient, CancelEndsTheExchangeSoon)
{
    CCddbTestServer server([](const QByteArray &) { return Reply{"HTTP/1.0 200 OK\r\n\r\nlate", Mode::Silent, 20000}; });
    CUnacceptedListener stalled;
    // The two ports cover both waits that a cancel has to break: for a reply on an open
    // connection, and for the connection itself.
    for (const quint16 port : {server.Port(), stalled.Port()}) {
        SCOPED_TRACE(port);
        CHttpRequest request = Request(Url(port));
        request.connectTimeoutMs = 20000;
        request.deadlineMs = 20000;
        // The reply must come back as cancelled, so an idle limit of zero must not end the wait as
        // a time-out.
        request.idleTimeoutMs = 0;
        QElapsedTimer clock;
        clock.start();
        // Turns true after 300 ms while Get is still blocking, so the client has to keep asking
        // during its waits.
        request.isCancelled = [&clock] { return clock.hasExpired(300); };
        const CHttpReply reply = Http::Get(request);
        EXPECT_EQ(reply.error, HttpError::Cancelled);
        EXPECT_LT(clock.elapsed(), 2000); // not the 20 s the server and the time-outs would take
    }
}

} // namespace
