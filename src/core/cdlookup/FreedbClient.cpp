/*
 * Builds the CDDB commands and the hello that identifies the user, and interprets the server's
 * answers. QueryDisc turns a table of contents into a list of matches, and ReadRecord fetches one
 * record by category and disc identifier. Both send their command through Exchange, which clears
 * the last error and status line first and checks that the reply is whole; they then judge the
 * status code themselves. Settings, proxy and e-mail are members that take effect with the next
 * request.
 */
#include "FreedbClient.h"

#include "CddbText.h"
#include "net/ServerText.h"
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
    // An empty word would leave two "+" side by side in the hello and shift the server's reading
    // of its fields.
    if (text.isEmpty())
        return QStringLiteral("Unknown");
    QString token;
    // Goes by code point, so a character outside the 16-bit range becomes one "_" and not two.
    // "jörg-pc" becomes "j_rg_pc".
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

QString CFreedbServer::Url(const QString &query) const
{
    QString scheme = port == 443 ? QStringLiteral("https") : QStringLiteral("http");
    QString name = host;
    const qsizetype separator = host.indexOf(QLatin1String("://"));
    if (separator >= 0) {
        scheme = host.left(separator).toLower();
        name = host.mid(separator + 3);
    }
    const QString cgi = path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path;
    return scheme + QLatin1String("://") + name + QLatin1Char(':') + QString::number(port) + cgi
        + (query.isEmpty() ? QString() : QLatin1Char('?') + query);
}

CFreedbClient::CFreedbClient() = default;

void CFreedbClient::ApplySettings(const CSettings &settings)
{
    // Clamped before the cast, since -1 would become 4294967295, which MakeRequest would cut to
    // its 30 s ceiling. Zero would give a lookup budget of 0 ms.
    m_nTimeout = quint32(qMax(1, settings.FreedbTimeout()));
    m_nProtoLevel = settings.FreedbProto();
    m_strEmail = settings.FreedbEmail();
}

void CFreedbClient::SetProxy(const QString &host, qint32 port, const QString &user, const QString &password)
{
    m_proxy = CHttpProxy{host, port, user, password};
}

QString CFreedbClient::LogonUserName() const
{
    struct passwd entry {};
    struct passwd *found = nullptr;
    std::vector<char> buffer(4096);
    // pw_name points into buffer, so it is converted before the buffer goes away. A missing entry,
    // or one too long for the buffer, falls through to the USER variable.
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
    // The filter suits a logon name but not an address, whose "@" it would turn into "_"; hence
    // the two different treatments.
    return FilterToken(LogonUserName());
}

QString CFreedbClient::GetHostToken() const
{
    return FilterToken(NetworkHostName());
}

// Gives "hello=user+host+client+version&proto=5" at level 5, which Exchange appends to the command
// after an "&". Client name and version go in unencoded, so they must stay free of spaces, "+" and
// "&".
QString CFreedbClient::BuildHello() const
{
    // Concatenated, not QString::arg: an encoded e-mail holds "%2B" and the like.
    return QLatin1String("hello=") + GetUserToken() + QLatin1Char('+') + GetHostToken() + QLatin1Char('+')
        + m_strClientName + QLatin1Char('+') + m_strClientVersion + QLatin1String("&proto=")
        + QString::number(m_nProtoLevel);
}

void CFreedbClient::SetStatus(const QString &text) const
{
    // Calling an empty std::function would throw, and the callback is optional.
    if (m_fnStatus)
        m_fnStatus(text);
}

bool CFreedbClient::QueryDisc(const CFreedbServer &server, quint32 discId, const CCdToc &toc,
                              CFreedbMatchArray &matches)
{
    matches.clear();
    // The smallest usable table is one track and the lead-out.
    if (toc.size() < 2)
        return false;
    const qsizetype n = toc.size() - 1;
    QStringList offsets;
    for (qsizetype i = 0; i < n; ++i)
        offsets.append(QString::number(toc[i].FrameOffset()));
    // The identifier is padded to 8 digits. The last number is the lead-out's absolute position in
    // seconds, not the playing time used in CalcDiscId: one track at 00:02:00 and a lead-out at
    // 03:20:00 give "cmd=cddb+query+0200c601+1+150+200".
    const QString command = QStringLiteral("cmd=cddb+query+%1+%2+%3+%4")
                                .arg(discId, 8, 16, QLatin1Char('0'))
                                .arg(n)
                                .arg(offsets.join(QLatin1Char('+')))
                                .arg(toc[n].WholeSeconds());
    QString body;
    if (!Exchange(server, command, body))
        return false;
    if (ParseQueryReply(body, matches))
        return true;
    const int status = Cddb::ReplyStatus(body);
    if (status == 202)
        return false; // the server knows no such disc: not an error
    // A list status reports success, so the server's own line would explain nothing here; any
    // other status line does say what went wrong.
    if (status >= 210 && status <= 219)
        m_strLastError = QStringLiteral("%1 sent a list of matches that could not be read").arg(Http::HostPort(server.Url(QString())));
    else
        m_strLastError = ServerText(m_strLastStatusLine); // the server's own words, such as a refused e-mail
    return false;
}

bool CFreedbClient::ReadRecord(const CFreedbServer &server, quint32 discId, const QString &category,
                               CFreedbRecord &record)
{
    const QString command = QLatin1String("cmd=cddb+read+") + UrlArgument(category) + QLatin1Char('+')
        + QStringLiteral("%1").arg(discId, 8, 16, QLatin1Char('0'));
    QString body;
    bool ok = Exchange(server, command, body);
    if (ok) {
        const int status = Cddb::ReplyStatus(body);
        // ParseRecord rejects these statuses too, but without a reason; testing first keeps the
        // server's words for LastError().
        if (status < 210 || status > 219) {
            m_strLastError = ServerText(m_strLastStatusLine);
            ok = false;
        } else {
            ok = ParseRecord(body, record); // an incomplete record has no reason beyond itself
        }
    }
    // The identifier asked for replaces the one parsed from the DISCID line, and is set on failure
    // as well. The other fields count only when true is returned: ParseRecord may have left them
    // as they were or filled in part.
    record.discId = discId;
    return ok;
}
