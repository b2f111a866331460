#pragma once

#include "MbQuery.h"
#include "MbRelease.h"
#include "cdlookup/CdToc.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <chrono>
#include <functional>

class CMbRateLimiter;
class CSettings;

// What one GET brought back. transferred is false when no HTTP reply arrived at all (no route,
// refused, time-out, cancel); error then says why.
struct CMbHttpReply
{
    bool transferred = false;
    bool reached = false; // a connection was made (a time-out or a too-large reply came later)
    int status = 0;
    QByteArray body;
    QString error;
};

// Performs one GET of a URL with the given User-Agent.
using MbHttpGet = std::function<CMbHttpReply(const QString &url, const QString &userAgent)>;

// The web service's read operations over one server. Every request waits its turn at the
// process's shared limiter; a 503 is asked again after a pause, at most twice. Everything
// blocks: run it off the user-interface thread. On failure LastError() says what failed, where
// and why, in a sentence for the user.
class CMbWebService
{
public:
    CMbWebService(QString server, MbHttpGet get);

    static QString DefaultUserAgent(const CSettings &settings);
    void SetUserAgent(const QString &userAgent) { m_strUserAgent = userAgent; }
    void SetCancelFlag(const std::atomic_bool *cancel) { m_pCancel = cancel; }
    void SetLimiter(CMbRateLimiter &limiter) { m_pLimiter = &limiter; }
    // The pause before a 503 is asked again (tests shorten it).
    void SetBusyPause(std::chrono::milliseconds pause) { m_busyPause = pause; }

    // The releases that carry the disc: by its disc id, else (the id unknown) by the service's
    // fuzzy TOC lookup. True with no release when neither knows the disc.
    bool LookupDisc(const CCdToc &toc, CMbReleaseArray &releases);
    // One release by its id, with its media, tracks, labels and credits.
    bool ReadRelease(const QString &mbid, CMbRelease &release);
    // Up to 25 releases that match; true with none when nothing does.
    bool Search(const CMbSearch &search, CMbReleaseArray &releases);

    const QString &LastError() const { return m_strError; }
    const QString &Server() const { return m_strServer; }

private:
    enum class Got { Ok, NotFound, Failed };
    Got Get(const QString &url, QByteArray &body);
    bool ParseReleases(const QByteArray &body, CMbReleaseArray &releases);
    bool IsCancelled() const { return m_pCancel && m_pCancel->load(); }

    QString m_strServer;
    MbHttpGet m_get;
    QString m_strUserAgent;
    const std::atomic_bool *m_pCancel = nullptr;
    CMbRateLimiter *m_pLimiter;
    std::chrono::milliseconds m_busyPause{2000};
    QString m_strError;
};
