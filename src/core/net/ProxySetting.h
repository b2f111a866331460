#pragma once

#include "HttpClient.h"

#include <QProcessEnvironment>
#include <QString>

// How the program's requests (CDDB, MusicBrainz, the cover archive) reach their servers:
// straight, through the proxy the environment names, or through one proxy host and port.
struct CProxySetting
{
    enum Mode { None = 0, Environment = 1, Manual = 2 };
    Mode mode = None;
    QString host;
    qint32 port = 8080;
};

namespace Http {

// The proxy a request to url goes through; an empty host for none. From the environment:
// https_proxy (or HTTPS_PROXY) for https, http_proxy for http, each "[http://][user:password@]
// host[:port]", unless no_proxy (or NO_PROXY) names the host or a domain it is in ("*": every
// host); a request to this machine itself never goes through one.
CHttpProxy ProxyFor(const CProxySetting &setting, const QString &url,
                    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// The setting that requests without a proxy of their own follow; none until one is set. Safe to
// set and read from any thread.
void SetApplicationProxy(const CProxySetting &setting);
CProxySetting ApplicationProxy();

} // namespace Http
