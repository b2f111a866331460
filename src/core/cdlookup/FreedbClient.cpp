#include "FreedbClient.h"

#include "CddbText.h"
#include "settings/Settings.h"
#include "support/MessageSink.h"

#include <QSysInfo>
#include <QUrl>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace {

// Only ASCII letters and digits survive; the hello's words are separated by "+".
QString FilterToken(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("Unknown");
    QString token;
    for (const char32_t c : text.toUcs4()) {
        const bool keep = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
        token += keep ? QChar(char16_t(c)) : QLatin1Char('_');
    }
    return token;
}

// Server text goes back into a request line: anything beyond the unreserved URL characters is
// percent-encoded so that it cannot add arguments or break the request.
QString UrlArgument(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace

CFreedbServer CFreedbServer::FromSettings(const CSettings &settings)
{
    CFreedbServer server;
    server.host = settings.FreedbServer();
    server.port = settings.FreedbPort();
    server.path = settings.FreedbPath();
    return server;
}

CFreedbClient::CFreedbClient() = default;

void CFreedbClient::ApplySettings(const CSettings &settings)
{
    m_nTimeout = quint32(qMax(1, settings.FreedbTimeout()));
    m_nProtoLevel = settings.FreedbProto();
    m_strEmail = settings.FreedbEmail();
}

void CFreedbClient::SetProxy(const QString &host, qint32 port, const QString &user, const QString &password)
{
    m_strProxyHost = host;
    m_nProxyPort = port;
    m_strProxyUser = user;
    m_strProxyPassword = password;
}

QString CFreedbClient::LogonUserName() const
{
    struct passwd entry {};
    struct passwd *found = nullptr;
    std::vector<char> buffer(4096);
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        return QString::fromLocal8Bit(found->pw_name);
    return qEnvironmentVariable("USER");
}

QString CFreedbClient::NetworkHostName() const
{
    return QSysInfo::machineHostName();
}

QString CFreedbClient::GetUserToken() const
{
    // Today's servers accept only a registered e-mail address as the user; it is sent as typed.
    if (!m_strEmail.isEmpty())
        return UrlArgument(m_strEmail);
    return FilterToken(LogonUserName());
}

QString CFreedbClient::GetHostToken() const
{
    return FilterToken(NetworkHostName());
}

QString CFreedbClient::BuildHello() const
{
    // Concatenated, not QString::arg: an encoded e-mail holds "%2B" and the like.
    return QLatin1String("hello=") + GetUserToken() + QLatin1Char('+') + GetHostToken() + QLatin1Char('+')
        + m_strClientName + QLatin1Char('+') + m_strClientVersion + QLatin1String("&proto=")
        + QString::number(m_nProtoLevel);
}

QString CFreedbClient::BuildProxyHeaders(const CFreedbServer &server) const
{
    const QString host = QLatin1String("Host: ") + server.host;
    if (m_strProxyUser.isEmpty())
        return host;
    const QByteArray credentials = (m_strProxyUser + QLatin1Char(':') + m_strProxyPassword).toUtf8();
    return QLatin1String("Proxy-Authorization: Basic ") + QString::fromLatin1(credentials.toBase64())
        + QLatin1String("\r\n") + host;
}

void CFreedbClient::SetStatus(const QString &text) const
{
    if (m_fnStatus)
        m_fnStatus(text);
}

bool CFreedbClient::Exchange(const CFreedbServer &server, const QString &command, bool checkStatus, QString &body)
{
    m_strLastStatusLine.clear();
    body.clear();
    if (server.host.isEmpty())
        return false;
    const QString path = server.path.startsWith(QLatin1Char('/')) ? server.path : QLatin1Char('/') + server.path;
    const QString query = path + QLatin1Char('?') + command + QLatin1Char('&') + BuildHello();
    QString request;
    if (m_strProxyHost.isEmpty()) {
        // Host is not in the original request form; name-based virtual hosts need it.
        request = QLatin1String("GET ") + query + QLatin1String(" HTTP/1.0\r\nHost: ") + server.host
            + QLatin1String("\r\n\r\n");
    } else {
        const QString port = server.port == 80 ? QString() : QLatin1Char(':') + QString::number(server.port);
        request = QLatin1String("GET http://") + server.host + port + query + QLatin1String(" HTTP/1.0\r\n")
            + BuildProxyHeaders(server) + QLatin1String("\r\n\r\n");
    }
    const QString host = m_strProxyHost.isEmpty() ? server.host : m_strProxyHost;
    const qint32 port = m_strProxyHost.isEmpty() ? server.port : m_nProxyPort;
    QByteArray reply;
    const bool received = SendRequest(host, port, request.toUtf8(), checkStatus, reply);
    const qsizetype headerEnd = reply.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return false;
    body = Cddb::DecodeReply(reply.mid(headerEnd + 4), m_nProtoLevel);
    m_strLastStatusLine = Cddb::SplitLines(body).constFirst().trimmed();
    return received;
}

bool CFreedbClient::QueryDisc(const CFreedbServer &server, quint32 discId, const CCdToc &toc,
                              CFreedbMatchArray &matches)
{
    matches.clear();
    if (toc.size() < 2)
        return false;
    const qsizetype n = toc.size() - 1;
    QStringList offsets;
    for (qsizetype i = 0; i < n; ++i)
        offsets.append(QString::number(toc[i].FrameOffset()));
    const QString command = QStringLiteral("cmd=cddb+query+%1+%2+%3+%4")
                                .arg(discId, 8, 16, QLatin1Char('0'))
                                .arg(n)
                                .arg(offsets.join(QLatin1Char('+')))
                                .arg(toc[n].WholeSeconds());
    QString body;
    return Exchange(server, command, true, body) && ParseQueryReply(body, matches);
}

bool CFreedbClient::ReadRecord(const CFreedbServer &server, quint32 discId, const QString &category,
                               CFreedbRecord &record)
{
    const QString command = QLatin1String("cmd=cddb+read+") + UrlArgument(category) + QLatin1Char('+')
        + QStringLiteral("%1").arg(discId, 8, 16, QLatin1Char('0'));
    QString body;
    const bool ok = Exchange(server, command, false, body) && ParseRecord(body, record);
    record.discId = discId;
    return ok;
}
