// CFreedbClient's exchange with the server: one GET through the HTTP client, then the CDDB rules
// that say whether the reply is whole.
#include "FreedbClient.h"

#include "CddbText.h"
#include "net/ServerText.h"

namespace {

constexpr qint64 kMaxReply = 1024 * 1024;
constexpr int kLookupTimeouts = 15;    // a whole lookup may last this many time-outs...
constexpr int kLookupCeilingMs = 30000; // ...but never longer than this

bool StartsWithStatus(const QString &body)
{
    return body.size() >= 3 && body[0].isDigit() && body[1].isDigit() && body[2].isDigit();
}

// Cuts a list reply at its terminating "." line; false when the line never came.
bool CutAtTerminator(QString &body)
{
    const bool crlf = body.contains(QLatin1String("\r\n"));
    const QString terminator = crlf ? QStringLiteral("\r\n.\r\n") : QStringLiteral("\n.\n");
    qsizetype end = body.indexOf(terminator);
    if (end < 0 && body.endsWith(terminator.chopped(crlf ? 2 : 1)))
        end = body.size() - terminator.size() + (crlf ? 2 : 1); // a final "." without a line end
    if (end < 0)
        return false;
    body.truncate(end);
    return true;
}

} // namespace

int CFreedbClient::LookupBudgetMs(quint32 timeout)
{
    return int(qMin<qint64>(qint64(timeout) * kLookupTimeouts, kLookupCeilingMs));
}

CHttpRequest CFreedbClient::MakeRequest(const QString &url) const
{
    CHttpRequest request;
    request.url = url;
    request.userAgent = (m_strClientName + QLatin1Char('/') + m_strClientVersion).toUtf8();
    request.proxy = m_proxy;
    const int timeout = int(qMin<quint32>(m_nTimeout, kLookupCeilingMs));
    request.connectTimeoutMs = timeout;
    request.idleTimeoutMs = timeout;
    request.deadlineMs = LookupBudgetMs(m_nTimeout);
    if (!m_lookupDeadline.isForever())
        request.deadlineMs = int(qBound(qint64(1), m_lookupDeadline.remainingTime(), qint64(request.deadlineMs)));
    request.maxBytes = kMaxReply;
    request.isCancelled = [this] { return IsCancelled(); };
    return request;
}

bool CFreedbClient::Exchange(const CFreedbServer &server, const QString &command, QString &body)
{
    m_strLastStatusLine.clear();
    m_strLastError.clear();
    body.clear();
    const QString url = server.Url(command + QLatin1Char('&') + BuildHello());
    if (server.host.isEmpty()) {
        m_strLastError = QStringLiteral("No CDDB server is set");
        return false;
    }
    const CHttpReply reply = Http::Get(MakeRequest(url));
    if (!reply.Ok()) {
        m_strLastError = reply.message;
        return false;
    }
    body = Cddb::DecodeReply(reply.body, m_nProtoLevel);
    const QString firstLine = Cddb::SplitLines(body).constFirst().trimmed();
    if (!StartsWithStatus(body)) {
        m_strLastError = QStringLiteral("%1 did not send a CDDB reply: %2")
                             .arg(Http::HostPort(reply.finalUrl), firstLine.isEmpty() ? QStringLiteral("(empty)") : ServerText(firstLine.left(100)));
        return false;
    }
    m_strLastStatusLine = firstLine;
    const int status = Cddb::ReplyStatus(body);
    // A status of 210-219 opens a list that ends with a "." line; any other reply is its one line.
    if (status >= 210 && status <= 219 && !CutAtTerminator(body)) {
        m_strLastError = QStringLiteral("The reply from %1 ended before its list was complete").arg(Http::HostPort(reply.finalUrl));
        return false;
    }
    return true;
}
