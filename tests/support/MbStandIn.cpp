/*
 * Turns a list of routes into HTTP replies for the loopback server and logs the path, user agent
 * and arrival time of each request. Answer and Redirect append routes; Serve, called by the
 * server, logs the request, picks a route and builds the reply from it. One mutex guards the
 * routes and the logs, because a test adds and reads on its own thread while requests are served
 * on another.
 */
#include "MbStandIn.h"

#include "TestSupport.h"

#include <QFile>
#include <algorithm>

namespace {

QByteArray FixtureBytes(const QString &name)
{
    // An empty name means a reply without a body.
    if (name.isEmpty())
        return QByteArray();
    QFile file(TestSupport::FixturePath(QStringLiteral("musicbrainz/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray ReasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

QByteArray HeaderValue(const QByteArray &request, const QByteArray &name)
{
    for (const QByteArray &line : request.split('\n')) {
        // The colon is part of the match, so a longer header name that merely starts the same does
        // not count. Trimming removes the CR that splitting at LF leaves.
        if (line.toLower().startsWith(name.toLower() + ':'))
            return line.mid(name.size() + 1).trimmed();
    }
    return QByteArray();
}

} // namespace

CMbStandIn::CMbStandIn()
    : m_server([this](const QByteArray &request) { return Serve(request); })
{
}

void CMbStandIn::Answer(const QByteArray &pathPrefix, int status, const QString &fixture, int times,
                        const QByteArray &headers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_routes.push_back({pathPrefix, status, FixtureBytes(fixture), headers, times});
}

void CMbStandIn::Redirect(const QByteArray &pathPrefix, const QByteArray &toPath)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Url() may be called here because it does not lock m_mutex, which is not recursive.
    m_routes.push_back({pathPrefix, 307, QByteArray(), "Location: " + Url().toLatin1() + toPath + "\r\n", -1});
}

QString CMbStandIn::Url() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.Port());
}

QStringList CMbStandIn::Paths() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_paths;
}

std::vector<CMbStandIn::Clock::time_point> CMbStandIn::Times() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_times;
}

QStringList CMbStandIn::UserAgents() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_userAgents;
}

CCddbTestServer::Reply CMbStandIn::Serve(const QByteArray &request)
{
    const QByteArray firstLine = request.left(request.indexOf("\r\n"));
    const QList<QByteArray> words = firstLine.split(' ');
    const QByteArray path = words.size() >= 2 ? words[1] : QByteArray();

    std::lock_guard<std::mutex> lock(m_mutex);
    m_paths.append(QString::fromUtf8(path));
    m_userAgents.append(QString::fromUtf8(HeaderValue(request, "User-Agent")));
    m_times.push_back(Clock::now());

    Route *best = nullptr;
    for (Route &route : m_routes) {
        // A route with times 0 is spent and skipped. The strict comparison keeps the earlier of
        // two equal prefixes: with a 503 for 2 times and then a 200 for ever, requests one and two
        // get the 503 and the third the 200.
        if (route.times != 0 && path.startsWith(route.prefix) && (!best || route.prefix.size() > best->prefix.size()))
            best = &route;
    }
    Route notFound{QByteArray(), 404, FixtureBytes(QStringLiteral("not_found.xml")), QByteArray(), -1};
    Route &route = best ? *best : notFound;
    // A negative count is left alone, so such a route never runs out.
    if (route.times > 0)
        --route.times;
    const QByteArray type = route.body.startsWith("\x89PNG") ? "image/png" : "application/xml; charset=UTF-8";
    CCddbTestServer::Reply reply;
    reply.bytes = "HTTP/1.1 " + QByteArray::number(route.status) + ' ' + ReasonPhrase(route.status) + "\r\n"
                  + "Content-Type: " + type + "\r\nContent-Length: " + QByteArray::number(route.body.size())
                  + "\r\nConnection: close\r\n" + route.headers + "\r\n" + route.body;
    return reply;
}
