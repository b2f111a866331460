/*
 * Works out which proxy, if any, a request to a URL should use, and holds the application-wide
 * setting. ProxyFor depends only on its arguments; in environment mode it checks the exemptions
 * before it parses a proxy variable. Http::Get combines the two for a request that names no proxy.
 */
#include "ProxySetting.h"

#include <QStringList>
#include <QUrl>

#include <mutex>

namespace {

std::mutex g_mutex;
CProxySetting g_application;

QString Variable(const QProcessEnvironment &environment, const char *name)
{
    // The lower-case name wins; when it is unset or empty, the upper-case one is used.
    const QString lower = environment.value(QLatin1String(name));
    return lower.isEmpty() ? environment.value(QLatin1String(name).toString().toUpper()) : lower;
}

bool IsThisMachine(const QString &host)
{
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || host.startsWith(QLatin1String("127."))
        || host == QLatin1String("::1");
}

bool Exempt(const QString &host, const QString &noProxy)
{
    for (QString entry : noProxy.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        if (entry == QLatin1String("*"))
            return true;
        // "*.example.com" and ".example.com" both become "example.com", which matches that host
        // and "a.example.com". The dot added in the comparison below keeps "badexample.com" out.
        while (entry.startsWith(QLatin1Char('.')) || entry.startsWith(QLatin1Char('*')))
            entry.remove(0, 1);
        if (entry.isEmpty())
            continue;
        if (host.compare(entry, Qt::CaseInsensitive) == 0
            || host.endsWith(QLatin1Char('.') + entry, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

CHttpProxy FromText(const QString &text)
{
    // Without a scheme, "proxy:3128" could be taken for a URL whose scheme is "proxy". Text that
    // gives no host yields an empty proxy, meaning a direct connection.
    const QUrl url = QUrl::fromUserInput(text.contains(QLatin1String("://")) ? text : QLatin1String("http://") + text);
    CHttpProxy proxy;
    if (!url.isValid() || url.host().isEmpty())
        return proxy;
    proxy.host = url.host();
    proxy.port = url.port(80);
    proxy.user = url.userName(QUrl::FullyDecoded);
    proxy.password = url.password(QUrl::FullyDecoded);
    return proxy;
}

} // namespace

namespace Http {

CHttpProxy ProxyFor(const CProxySetting &setting, const QString &url, const QProcessEnvironment &environment)
{
    const QUrl target(url);
    switch (setting.mode) {
    case CProxySetting::None:
        break;
    case CProxySetting::Manual:
        // A manual proxy carries no user, so no authentication is sent, and no_proxy is not
        // consulted. A blank host means a direct connection.
        if (!setting.host.trimmed().isEmpty())
            return CHttpProxy{setting.host.trimmed(), setting.port, QString(), QString()};
        break;
    case CProxySetting::Environment: {
        const QString host = target.host();
        if (IsThisMachine(host) || Exempt(host, Variable(environment, "no_proxy")))
            break;
        const bool secure = target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
        // Upper-case HTTP_PROXY is left alone, as libcurl does: a web server's CGI may set it.
        return FromText(secure ? Variable(environment, "https_proxy") : environment.value(QStringLiteral("http_proxy")));
    }
    }
    return CHttpProxy();
}

void SetApplicationProxy(const CProxySetting &setting)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_application = setting;
}

CProxySetting ApplicationProxy()
{
    // Returns a copy made under the lock, so a later change does not affect a request already
    // using it.
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_application;
}

} // namespace Http
