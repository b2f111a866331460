// The item dialog's lookups: what a CD or MusicBrainz lookup found fills its pages.
#include "MusicItemDlg.h"

#include "MusicGeneralPage.h"
#include "MusicTracksPage.h"
#include "cdlookup/CdLookupCommand.h"
#include "cdlookup/CdToc.h"
#include "musicbrainz/MbLookupRunner.h"

#include <QMessageBox>
#include <algorithm>

namespace {

// Splits the rows of the Tracks page into those an earlier lookup added (unstored and unchanged
// but for a move) and all others: the user's own and the stored ones.
void SplitLookupRows(const CTrackArray &rows, CTrackArray earlier, QVector<int> &lookupRows, QVector<int> &otherRows)
{
    // The list of earlier tracks is a copy that shrinks with each match, so one added track
    // accounts for one row. Of two equal rows with one earlier track, the first counts as a lookup
    // row and the second as the user's.
    for (int row = 0; row < rows.size(); ++row) {
        TrackItem track = rows[row];
        const auto same = [&track](const TrackItem &added) {
            // Changes only the local copy of the row: a track added as number 3 and moved to 2
            // still matches, while an edited title does not.
            track.trackNumber = added.trackNumber; // a move up or down swaps the numbers
            return track.trackId == -1 && track == added;
        };
        const auto found = std::find_if(earlier.begin(), earlier.end(), same);
        if (found != earlier.end()) {
            earlier.erase(found);
            lookupRows.append(row);
        } else {
            otherRows.append(row);
        }
    }
}

} // namespace

// Rows of the last lookup go without a question. Other rows go only after a Yes, and an empty
// track list never asks and leaves them.
void CMusicItemDlg::ReplaceLookupTracks(const CTrackArray &tracks, const QString &caption)
{
    QVector<int> earlierRows;
    QVector<int> otherRows;
    SplitLookupRows(m_pTracks->Tracks(), m_lookupTracks, earlierRows, otherRows);
    if (!otherRows.isEmpty() && !tracks.isEmpty()
        && QMessageBox::question(this, caption,
                                 tr("This post already has tracks. Do you want to replace them with the tracks of the disc?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes)
        earlierRows += otherRows;
    // The row numbers were taken from the page as it is now, so the removal has to come before the
    // append. After a Yes they may be out of order, such as 0, 2, 1.
    m_pTracks->RemoveTracks(earlierRows);
    m_pTracks->AppendTracks(tracks);
    m_lookupTracks = tracks;
}

// The answer about the tracks does not affect the fields: a No still fills the General page.
void CMusicItemDlg::ApplyLookup(const MusicItem &item, const CTrackArray &tracks)
{
    ReplaceLookupTracks(tracks, tr("Get info from FreeDB"));
    m_pGeneral->ApplyLookup(item);
}

void CMusicItemDlg::SetLookupStatus(const QString &text)
{
    m_pGeneral->SetStatusText(text);
}

void CMusicItemDlg::OnCdLookup()
{
    // Kept because the lookup overwrites the status line as it runs; a cancelled lookup puts this
    // text back.
    const QString readyStatus = m_pGeneral->StatusText();
    CLookupResult result;
    const bool found = GetCdInfo(this, m_settings, result, [this](const QString &text) { SetLookupStatus(text); });
    if (found && result.outcome == CLookupResult::NoMatch) {
        // The numbered rows stand in for tracks only on an empty page.
        if (m_pTracks->Tracks().isEmpty()) {
            // Remembering these rows lets a later lookup that finds the disc replace them without
            // asking. If the page has rows, the earlier memory stays valid and is kept.
            m_pTracks->AppendTracks(result.tracks);
            m_lookupTracks = result.tracks;
        }
        m_pGeneral->ApplyUnknownDisc(result.item);
    } else if (found) {
        ApplyLookup(result.item, result.tracks);
    }
    if (result.outcome == CLookupResult::Cancelled)
        SetLookupStatus(readyStatus);
    else if (!result.status.isEmpty())
        SetLookupStatus(result.status);
}

// A post with a release id needs no disc. Without one, an empty drive choice ends the command with
// pages and status unchanged.
void CMusicItemDlg::OnMusicBrainzLookup()
{
    const auto onStatus = [this](const QString &text) { SetLookupStatus(text); };
    const QString mbid = m_pGeneral->Mbid();
    if (!mbid.isEmpty()) {
        ApplyRelease(RunMbReleaseLookup(this, m_settings, mbid, onStatus));
        return;
    }
    const QString drive = ChooseCdDrive(this, m_settings, CdDriveList());
    if (!drive.isEmpty())
        ApplyRelease(RunMbDiscLookup(this, m_settings, drive, onStatus));
}

// Fills the pages only when a release was found; other outcomes leave them as they are.
void CMusicItemDlg::ApplyRelease(const CMbLookupResult &result)
{
    if (result.outcome == CLookupResult::Found) {
        ReplaceLookupTracks(result.tracks, tr("Get info from MusicBrainz"));
        m_pGeneral->ApplyRelease(result.item, result.coverFolder);
    }
    if (!result.status.isEmpty())
        SetLookupStatus(result.status);
    // At most one message appears. A cover error can follow a found release, whose tracks and
    // fields are then already on the pages.
    if (result.outcome == CLookupResult::ReadFailed)
        QMessageBox::warning(this, tr("Get info from MusicBrainz"), result.status);
    else if (!result.coverError.isEmpty())
        QMessageBox::warning(this, tr("Get info from MusicBrainz"), result.coverError);
}
