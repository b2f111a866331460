// Which proxy a request goes through, from the program's setting or the environment.
#include "CddbTestServer.h"

#include "net/HttpClient.h"
#include "net/ProxySetting.h"

#include <gtest/gtest.h>

namespace {

QProcessEnvironment Environment(const QStringList &assignments)
{
    QProcessEnvironment environment;
    for (const QString &assignment : assignments)
        environment.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
    return environment;
}

QString Named(const CHttpProxy &proxy)
{
    if (proxy.host.isEmpty())
        return QStringLiteral("none");
    return (proxy.user.isEmpty() ? QString() : proxy.user + QLatin1Char(':') + proxy.password + QLatin1Char('@'))
        + proxy.host + QLatin1Char(':') + QString::number(proxy.port);
}

} // namespace

TEST(ProxySetting, EachModeNamesTheProxyOfARequest)
{
    const CProxySetting none;
    const CProxySetting fromEnvironment{CProxySetting::Environment, QString(), 0};
    const CProxySetting manual{CProxySetting::Manual, QStringLiteral("proxy.lan"), 3128};
    const QStringList usual = {QStringLiteral("http_proxy=http://plain.lan:8080"),
                               QStringLiteral("https_proxy=http://bob:s%40id@secure.lan:3129/"),
                               QStringLiteral("no_proxy=.internal.lan, example.net")};
    const struct
    {
        const char *name;
        CProxySetting setting;
        const char *url;
        QStringList environment;
        const char *proxy;
    } cases[] = {
        {"none", none, "http://gnudb.gnudb.org/~cddb/cddb.cgi", usual, "none"},
        {"manual", manual, "https://musicbrainz.org/ws/2/", usual, "proxy.lan:3128"},
        {"manual without a host", CProxySetting{CProxySetting::Manual, QString(), 3128}, "http://a.org/", {}, "none"},
        {"http from the environment", fromEnvironment, "http://gnudb.gnudb.org/x", usual, "plain.lan:8080"},
        {"https with its user", fromEnvironment, "https://musicbrainz.org/ws/2/", usual, "bob:s@id@secure.lan:3129"},
        {"host without a scheme", fromEnvironment, "http://a.org/", {QStringLiteral("http_proxy=bare.lan:81")}, "bare.lan:81"},
        {"upper-case https", fromEnvironment, "https://a.org/", {QStringLiteral("HTTPS_PROXY=up.lan:82")}, "up.lan:82"},
        {"upper-case http is ignored", fromEnvironment, "http://a.org/", {QStringLiteral("HTTP_PROXY=cgi.lan:83")}, "none"},
        {"no_proxy domain", fromEnvironment, "http://db.internal.lan/x", usual, "none"},
        {"no_proxy host", fromEnvironment, "https://example.net/x", usual, "none"},
        {"no_proxy is not a suffix of any name", fromEnvironment, "https://badexample.net/x", usual, "bob:s@id@secure.lan:3129"},
        {"no_proxy star", fromEnvironment, "http://a.org/", usual + QStringList{QStringLiteral("no_proxy=*")}, "none"},
        {"this machine", fromEnvironment, "http://127.0.0.1:5000/", usual, "none"},
        {"nothing set", fromEnvironment, "http://a.org/", {}, "none"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Named(Http::ProxyFor(c.setting, QLatin1String(c.url), Environment(c.environment))),
                  QLatin1String(c.proxy));
    }
}

TEST(ProxySetting, RequestsWithoutAProxyOfTheirOwnGoThroughTheApplicationsOne)
{
    QByteArray seen;
    CCddbTestServer proxy([&seen](const QByteArray &request) {
        seen = request;
        return CCddbTestServer::Reply{CCddbTestServer::HttpReply("200 ok\r\n")};
    });
    Http::SetApplicationProxy(CProxySetting{CProxySetting::Manual, QStringLiteral("127.0.0.1"), proxy.Port()});
    CHttpRequest request;
    request.url = QStringLiteral("http://cddb.invalid/~cddb/cddb.cgi?cmd=x");
    const CHttpReply reply = Http::Get(request);
    Http::SetApplicationProxy(CProxySetting());
    EXPECT_TRUE(reply.Ok()) << reply.message.toStdString();
    EXPECT_TRUE(seen.startsWith("GET http://cddb.invalid/~cddb/cddb.cgi?cmd=x HTTP/1.1\r\n")) << seen.constData();
}
