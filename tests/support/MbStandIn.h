#pragma once

#include "CddbTestServer.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <chrono>
#include <mutex>
#include <vector>

// A loopback stand-in for the MusicBrainz web service and the Cover Art Archive, answering from
// the response files in tests/fixtures/musicbrainz. Each request path is matched against the
// routes by prefix, the longest first; a route may answer a given number of times before the
// next route for the same prefix takes over (a 503 twice, then the document). No route: 404
// with the service's error document.
class CMbStandIn
{
public:
    using Clock = std::chrono::steady_clock;

    CMbStandIn();

    // Answers requests whose path starts with pathPrefix with status and the fixture's bytes.
    // times < 0: for ever. headers: further header lines, each ending in CR LF.
    void Answer(const QByteArray &pathPrefix, int status, const QString &fixture, int times = -1,
                const QByteArray &headers = QByteArray());
    // A redirect to another path of the stand-in.
    void Redirect(const QByteArray &pathPrefix, const QByteArray &toPath);

    // http://127.0.0.1:PORT, no final slash.
    QString Url() const;
    // Path and query of each request, in order of arrival.
    QStringList Paths() const;
    std::vector<Clock::time_point> Times() const;
    QStringList UserAgents() const;

private:
    struct Route
    {
        QByteArray prefix;
        int status = 200;
        QByteArray body;
        QByteArray headers;
        int times = -1;
    };
    CCddbTestServer::Reply Serve(const QByteArray &request);

    mutable std::mutex m_mutex;
    std::vector<Route> m_routes;
    QStringList m_paths;
    QStringList m_userAgents;
    std::vector<Clock::time_point> m_times;
    CCddbTestServer m_server; // last: it stops serving before the routes go
};
