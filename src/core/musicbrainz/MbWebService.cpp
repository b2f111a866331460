/*
 * Turns each lookup into one or two GETs against one MusicBrainz server, and the replies into
 * releases. The public calls check their input, build a URL and go through Get, which waits for
 * the limiter, sends the request, repeats a busy answer and sorts the outcome into Ok, NotFound or
 * Failed. Only the body of an Ok goes on to ParseReleases. Failed comes with its message already
 * in m_strError, while NotFound sets none, because each caller decides what a 404 means to it.
 */
#include "MbWebService.h"

#include "MbRateLimiter.h"
#include "MbReleaseXml.h"
#include "cdlookup/MbDiscId.h"
#include "net/ServerText.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"

#include <thread>

namespace {

// Counts the repeats, not the requests: attempts 0, 1 and 2 make at most three GETs of one URL.
constexpr int kBusyRetries = 2;

// The server's words, short enough for a message box.
QString ServerWords(const QByteArray &body)
{
    return ServerText(ParseMbError(body));
}

} // namespace

CMbWebService::CMbWebService(QString server, MbHttpGet get)
    : m_strServer(std::move(server))
    , m_get(std::move(get))
    , m_pLimiter(&CMbRateLimiter::Shared())
{
    // A loop, so that "host//" loses both slashes and the URL builders get a server without a
    // trailing one.
    while (m_strServer.endsWith(QLatin1Char('/')))
        m_strServer.chop(1);
}

QString CMbWebService::DefaultUserAgent(const CSettings &settings)
{
    QString contact = settings.SupportAddress();
    // The address may be kept as a mailto link; its seven-character scheme is cut so that the bare
    // address stands between the parentheses.
    if (contact.startsWith(QLatin1String("mailto:")))
        contact.remove(0, 7);
    return CProgramInfo().m_strProductName + QLatin1Char('/') + CProgramInfo().m_strVersion
           + QLatin1String(" ( ") + contact + QLatin1String(" )");
}

CMbWebService::Got CMbWebService::Get(const QString &url, QByteArray &body)
{
    m_strError.clear();
    for (int attempt = 0;; ++attempt) {
        // Each attempt, a repeat included, takes its own turn at the limiter. The flag is tested
        // again after the wait, so a cancel that came meanwhile sends no request.
        if (!m_pLimiter->Acquire(m_pCancel) || IsCancelled()) {
            m_strError = QStringLiteral("The lookup was cancelled.");
            return Got::Failed;
        }
        const CMbHttpReply reply = m_get(url, m_strUserAgent);
        // A transfer cut short by a cancel is reported as the cancel, not as a network error. A
        // reply that did arrive is still used, even when the flag has been set since.
        if (!reply.transferred && IsCancelled()) {
            m_strError = QStringLiteral("The lookup was cancelled.");
            return Got::Failed;
        }
        if (!reply.transferred) {
            m_strError = reply.reached
                ? QStringLiteral("The MusicBrainz server %1 could not be read: %2").arg(m_strServer, reply.error)
                : QStringLiteral("Could not reach the MusicBrainz server %1: %2").arg(m_strServer, reply.error);
            return Got::Failed;
        }
        if (reply.status == 200) {
            body = reply.body;
            return Got::Ok;
        }
        if (reply.status == 404)
            return Got::NotFound;
        const bool busy = reply.status == 503;
        // Only a 503 is repeated. The third one (attempt 2) ends the call, and so does the first
        // of any other status that is neither 200 nor 404.
        if (!busy || attempt == kBusyRetries) {
            const QString words = ServerWords(reply.body);
            m_strError = busy ? QStringLiteral("The MusicBrainz server %1 is busy; please try again in a minute.").arg(m_strServer)
                              : QStringLiteral("The MusicBrainz server %1 answered with HTTP status %2%3")
                                    .arg(m_strServer).arg(reply.status)
                                    .arg(words.isEmpty() ? QStringLiteral(".") : QLatin1String(": ") + words);
            return Got::Failed;
        }
        // Waits in slices of 50 ms so that a cancel ends the pause early; the next round's check
        // at the limiter then turns it into the error.
        const auto until = std::chrono::steady_clock::now() + m_busyPause;
        while (!IsCancelled() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool CMbWebService::ParseReleases(const QByteArray &body, CMbReleaseArray &releases)
{
    QString why;
    if (ParseMbReleases(body, releases, why))
        return true;
    m_strError = QStringLiteral("The MusicBrainz server %1 sent a reply that could not be read: %2.").arg(m_strServer, why);
    return false;
}

bool CMbWebService::LookupDisc(const CCdToc &toc, CMbReleaseArray &releases)
{
    releases.clear();
    const QString discId = CalcMbDiscId(toc);
    if (discId.isEmpty()) {
        m_strError = QStringLiteral("The disc's table of contents has no MusicBrainz disc id.");
        return false;
    }
    QByteArray body;
    Got got = Get(MbUrl::DiscId(m_strServer, discId), body);
    // Only a 404 leads to the TOC lookup; after Failed a second request is not sent and the first
    // one's message stands.
    if (got == Got::NotFound)
        got = Get(MbUrl::Toc(m_strServer, MbTocParameter(toc)), body);
    // An unknown disc is an answer, not an error: releases was emptied at the top, so the caller
    // gets true and no release.
    if (got == Got::NotFound)
        return true;
    return got == Got::Ok && ParseReleases(body, releases);
}

bool CMbWebService::ReadRelease(const QString &mbid, CMbRelease &release)
{
    if (!IsMbid(mbid)) {
        m_strError = QStringLiteral("\"%1\" is not a MusicBrainz release id.").arg(mbid.left(80));
        return false;
    }
    QByteArray body;
    const Got got = Get(MbUrl::Release(m_strServer, mbid), body);
    // Here a 404 is a failure, unlike in LookupDisc, so the message that Get left empty is filled
    // in.
    if (got == Got::NotFound)
        m_strError = QStringLiteral("The MusicBrainz server %1 knows no release %2.").arg(m_strServer, mbid);
    CMbReleaseArray releases;
    if (got != Got::Ok || !ParseReleases(body, releases))
        return false;
    // The first release must carry the very id that was asked for. The caller's release is
    // assigned only after this check, so every failure leaves it as it was.
    if (releases.isEmpty() || releases.first().mbid != mbid) {
        m_strError = QStringLiteral("The MusicBrainz server %1 sent no release %2.").arg(m_strServer, mbid);
        return false;
    }
    release = releases.first();
    return true;
}

bool CMbWebService::Search(const CMbSearch &search, CMbReleaseArray &releases)
{
    releases.clear();
    if (!search.IsComplete()) {
        m_strError = QStringLiteral("Enter what to search for.");
        return false;
    }
    QByteArray body;
    const Got got = Get(MbUrl::Search(m_strServer, BuildReleaseQuery(search)), body);
    if (got == Got::NotFound)
        m_strError = QStringLiteral("The MusicBrainz server %1 has no release search.").arg(m_strServer);
    return got == Got::Ok && ParseReleases(body, releases);
}
