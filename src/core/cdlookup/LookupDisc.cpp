// CFreedbClient::LookupDisc: the disc, the server's matches and the record, into an item value and
// its track values.
#include "FreedbClient.h"

#include "LookupResult.h"
#include "support/MessageSink.h"

namespace {

QString MinutesSeconds(qint32 minutes, qint32 seconds)
{
    return QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(seconds, 2, 10, QLatin1Char('0'));
}

// The length of track k (0-based) from the table: the next entry's whole seconds minus its own;
// empty when the table has no next entry or the difference is not positive.
QString TrackLength(const CCdToc &toc, qsizetype k)
{
    if (k + 1 >= toc.size())
        return QString();
    const qint32 seconds = toc[k + 1].WholeSeconds() - toc[k].WholeSeconds();
    return seconds > 0 ? MinutesSeconds(seconds / 60, seconds % 60) : QString();
}

TrackItem MakeTrack(qint32 number, const QString &title, const QString &length)
{
    TrackItem track;
    track.trackNumber = number;
    track.title = title;
    track.length = length;
    return track;
}

void FillUnknownDisc(const CCdToc &toc, CLookupResult &result)
{
    for (qsizetype k = 0; k + 1 < toc.size(); ++k) {
        const QString length = TrackLength(toc, k);
        if (!length.isEmpty())
            result.tracks.append(MakeTrack(qint32(k + 1), QStringLiteral("Track %1").arg(k + 1, 2, 10, QLatin1Char('0')), length));
    }
    result.item.artistName = QStringLiteral("Unknown");
    result.item.title = QStringLiteral("Unknown");
    result.item.length = MinutesSeconds(toc.constLast().minute, toc.constLast().second);
}

void FillFromRecord(const CFreedbRecord &record, const CCdToc &toc, CLookupResult &result)
{
    result.item.title = record.title;
    result.item.artistName = record.artist;
    result.item.genreName = record.genre;
    result.item.freedbId = QString::number(record.discId);
    result.item.length = MinutesSeconds(record.discLength / 60, record.discLength % 60);
    result.item.year = record.year;
    for (qsizetype i = 0; i < record.trackTitles.size(); ++i)
        result.tracks.append(MakeTrack(qint32(i + 1), record.trackTitles[i], TrackLength(toc, i)));
}

} // namespace

bool CFreedbClient::LookupDisc(const QString &drive, const CFreedbServer &server, CLookupResult &result)
{
    result = CLookupResult();
    const auto finish = [&](CLookupResult::Outcome outcome, const QString &status) {
        result.outcome = IsCancelled() ? CLookupResult::Cancelled : outcome;
        if (result.outcome == CLookupResult::Cancelled) {
            result.item = MusicItem();
            result.tracks.clear();
        } else if (!status.isEmpty()) {
            result.status = status;
            SetStatus(status);
        }
        m_lookupDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
        return result.outcome == CLookupResult::Found;
    };

    m_record.Clear();
    result.status = QStringLiteral("Computing Disc ID");
    SetStatus(result.status);
    quint32 discId = 0;
    CCdToc toc;
    if (!ReadDisc(drive, discId, toc, m_pSink ? *m_pSink : MessageSink()))
        return finish(CLookupResult::DiscUnreadable, QString());
    if (IsCancelled())
        return finish(CLookupResult::Cancelled, QString());

    result.status = QStringLiteral("Please wait, retrieving available discs...");
    SetStatus(result.status);
    // Both exchanges share one budget, counted from here: a slow drive is not the server's fault.
    m_lookupDeadline.setRemainingTime(LookupBudgetMs(m_nTimeout));
    CFreedbMatchArray matches;
    if (!QueryDisc(server, discId, toc, matches) || matches.isEmpty()) {
        // Only the server's own "no match" makes an unknown disc; a failure leaves the pages alone.
        if (!m_strLastError.isEmpty())
            return finish(CLookupResult::Failed, m_strLastError);
        FillUnknownDisc(toc, result);
        return finish(CLookupResult::NoMatch, QStringLiteral("No matching discs..."));
    }

    qsizetype chosen = 0;
    if (matches.size() > 1 && m_fnChooseMatch) {
        chosen = m_fnChooseMatch(matches);
        if (chosen < 0 || chosen >= matches.size())
            return finish(CLookupResult::Cancelled, QString());
    }
    const CFreedbMatch &match = matches[chosen];
    if (!ReadRecord(server, match.discId, match.category, m_record))
        return finish(CLookupResult::ReadFailed,
                      m_strLastError.isEmpty() ? QStringLiteral("Unable to get the disc info...") : m_strLastError);

    FillFromRecord(m_record, toc, result);
    return finish(CLookupResult::Found, QStringLiteral("Done"));
}
