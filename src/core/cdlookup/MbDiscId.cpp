/*
 * Cuts a disc table down to its audio session and turns a table into libdiscid's id or the web
 * service's toc text. In each function the table's last entry is the lead-out, so the track count
 * is its size less one.
 */
#include "MbDiscId.h"

#include <discid/discid.h>
#include <memory>

namespace {

struct DiscIdFree
{
    void operator()(DiscId *disc) const { discid_free(disc); }
};

} // namespace

CCdToc AudioSession(const CCdToc &toc, qint32 audioTracks)
{
    constexpr qint32 kSessionGapFrames = 11400;
    const qsizetype tracks = toc.size() - 1;
    if (audioTracks < 1 || audioTracks >= tracks)
        return toc;
    // With audioTracks 11, toc[11] is the first data track; if it starts at frame 250,000, the
    // session's lead-out becomes 238,600.
    const qint32 leadOut = toc[audioTracks].FrameOffset() - kSessionGapFrames;
    if (leadOut <= toc[audioTracks - 1].FrameOffset())
        return toc; // no room for the gap: not a second session
    CCdToc session = toc.mid(0, audioTracks);
    session.append(CCdPosition::FromFrames(leadOut));
    return session;
}

QString CalcMbDiscId(const CCdToc &toc)
{
    const qsizetype n = toc.size() - 1;
    // This also stops an empty table, where n is -1, before constLast() is called. At 99 tracks
    // the lead-out and starts fill offsets exactly.
    if (n < 1 || n > 99)
        return QString();
    // libdiscid's layout: the lead-out first, then the start of each track.
    int offsets[100] = {};
    offsets[0] = toc.constLast().FrameOffset();
    for (qsizetype i = 0; i < n; ++i)
        offsets[i + 1] = toc[i].FrameOffset();
    const std::unique_ptr<DiscId, DiscIdFree> disc(discid_new());
    if (!disc || !discid_put(disc.get(), 1, int(n), offsets))
        return QString();
    return QString::fromLatin1(discid_get_id(disc.get()));
}

QString MbTocParameter(const CCdToc &toc)
{
    if (toc.size() < 2)
        return QString();
    QStringList parts{QStringLiteral("1"), QString::number(toc.size() - 1),
                      QString::number(toc.constLast().FrameOffset())};
    for (qsizetype i = 0; i + 1 < toc.size(); ++i)
        parts.append(QString::number(toc[i].FrameOffset()));
    return parts.join(QLatin1Char(' '));
}
