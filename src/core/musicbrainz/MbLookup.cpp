/*
 * Runs a lookup from start to finish, by disc, by search or by release id, and leaves the outcome
 * in one result. Disc and search lookups obtain a list of releases and pass it to TakeRelease,
 * which settles on one and either fills the result directly or reads that release in full through
 * LookupMbRelease. Success ends in Fill and failure in Fail, so outcome, status text and data stay
 * in step. Progress goes to the status callback along the way.
 */
#include "MbLookup.h"

#include "MbFill.h"
#include "cdlookup/MbDiscId.h"
#include "support/MessageSink.h"

namespace {

// The callback may be empty; the text is kept in the result either way.
void Say(const MbStatus &status, CMbLookupResult &result, const QString &text)
{
    result.status = text;
    if (status)
        status(text);
}

bool Fail(const MbStatus &status, CMbLookupResult &result, CLookupResult::Outcome outcome, const QString &text)
{
    // Copied first because text may refer to a string inside result, which the reset on the next
    // line would wipe. The reset drops whatever a half-finished lookup had gathered. The constant
    // false lets callers return this call directly.
    const QString kept = text;
    result = CMbLookupResult();
    result.outcome = outcome;
    Say(status, result, kept);
    return false;
}

bool Fill(const CMbRelease &release, const QString &discId, const MbStatus &status, CMbLookupResult &result)
{
    result.release = release;
    // A fresh item and an empty track list are needed because FillFromRelease appends tracks and
    // leaves some item fields as they were.
    result.item = MusicItem();
    result.tracks.clear();
    FillFromRelease(release, discId, result.item, result.tracks);
    result.outcome = CLookupResult::Found;
    Say(status, result, QStringLiteral("Done"));
    return true;
}

// The chosen one of several releases, read in full when the list only names it (a search).
bool TakeRelease(const CMbReleaseArray &releases, const QString &discId, CMbWebService &service,
                 const MbReleaseChooser &choose, const MbStatus &status, CMbLookupResult &result)
{
    // Index 0 serves for a single release or a missing chooser. The list must not be empty, which
    // both callers check beforehand.
    qsizetype chosen = 0;
    if (releases.size() > 1 && choose) {
        chosen = choose(releases);
        // Any index outside the list counts as a cancel, not only -1. The status text is then
        // empty.
        if (chosen < 0 || chosen >= releases.size())
            return Fail(status, result, CLookupResult::Cancelled, QString());
    }
    const CMbRelease &release = releases[chosen];
    bool hasTracks = false;
    // One medium with tracks is enough to treat the release as fully read.
    for (const CMbMedium &medium : release.media)
        hasTracks = hasTracks || !medium.tracks.isEmpty();
    if (hasTracks)
        return Fill(release, discId, status, result);
    return LookupMbRelease(release.mbid, service, status, result);
}

} // namespace

bool LookupMbDisc(const QString &drive, CMbWebService &service, const MbReleaseChooser &choose,
                  const MbStatus &status, IMessageSink &sink, CMbLookupResult &result)
{
    result = CMbLookupResult();
    Say(status, result, QStringLiteral("Computing Disc ID"));
    quint32 freedbId = 0;
    CCdToc disc;
    qint32 audioTracks = 0;
    // The status stays empty because the reason has gone to sink.
    if (!ReadDisc(drive, freedbId, disc, sink, &audioTracks))
        return Fail(status, result, CLookupResult::DiscUnreadable, QString());
    // The CDDB identifier counts every track; MusicBrainz the music alone.
    const CCdToc toc = AudioSession(disc, audioTracks);

    Say(status, result, QStringLiteral("Please wait, retrieving available releases..."));
    CMbReleaseArray releases;
    if (!service.LookupDisc(toc, releases))
        return Fail(status, result, CLookupResult::ReadFailed, service.LastError());
    if (releases.isEmpty())
        return Fail(status, result, CLookupResult::NoRelease, QStringLiteral("No matching releases..."));
    // The id is computed from the same trimmed table of contents that the service was asked about,
    // so it can match a medium's disc id.
    if (!TakeRelease(releases, CalcMbDiscId(toc), service, choose, status, result))
        return false;
    // Has to follow TakeRelease, since Fill replaces the item with a new one.
    result.item.freedbId = QString::number(freedbId);
    return true;
}

bool LookupMbSearch(const CMbSearch &search, CMbWebService &service, const MbReleaseChooser &choose,
                    const MbStatus &status, CMbLookupResult &result)
{
    result = CMbLookupResult();
    Say(status, result, QStringLiteral("Please wait, searching for releases..."));
    CMbReleaseArray releases;
    if (!service.Search(search, releases))
        return Fail(status, result, CLookupResult::ReadFailed, service.LastError());
    if (releases.isEmpty())
        return Fail(status, result, CLookupResult::NoRelease, QStringLiteral("No release matches the search."));
    // With no disc id, the tracks of all the release's media are taken.
    return TakeRelease(releases, QString(), service, choose, status, result);
}

bool LookupMbRelease(const QString &mbid, CMbWebService &service, const MbStatus &status, CMbLookupResult &result)
{
    Say(status, result, QStringLiteral("Please wait, reading the release..."));
    CMbRelease release;
    // Also the last step of a search, so a failure here replaces the result of that lookup as a
    // whole.
    if (!service.ReadRelease(mbid, release))
        return Fail(status, result, CLookupResult::ReadFailed, service.LastError());
    return Fill(release, QString(), status, result);
}
