#pragma once

#include "musicbrainz/MbLookup.h"
#include "storage/MusicItem.h"
#include "storage/MusicRecord.h"
#include "storage/TrackItem.h"
#include "storage/TrackRecord.h"
#include "UnsavedChanges.h"

#include <QDialog>

class CDatabase;
class CMusicGeneralPage;
class CMusicPersonalPage;
class CMusicTracksPage;
class CNotesPage;
class CPageSwitcher;
class CSettings;
class QLabel;
class QListWidget;
class QStackedWidget;
struct FieldProblem;

// Creates a new item (id -1) or edits a stored one, with its tracks. Ends with Accepted only
// through "Save and Close" after a successful save; "Save and New" saves, empties the pages and
// stays open, and a later Close still ends with Rejected (the saves are kept).
class CMusicItemDlg final : public QDialog
{
    Q_OBJECT

public:
    CMusicItemDlg(CDatabase *db, qint32 itemId, CSettings &settings, QWidget *parent = nullptr);

    qint32 ItemId() const { return m_nItemId; }
    // Whether any save of this dialog succeeded, also when it then ended with Close.
    bool SavedAny() const { return m_bSavedAny; }
    // The stored post (or the one to copy) could not be read, and the reason was shown: the
    // dialog is not to be shown, as a save would write its empty pages over the post.
    bool ReadFailed() const { return m_bReadFailed; }

    // Writes what a CD lookup found into the General page and its tracks into the Tracks page:
    // the rows an earlier lookup of this dialog added are replaced, and the other rows (typed or
    // stored) stay unless the user agrees to replace them too. Nothing is saved until the user
    // saves the item.
    void ApplyLookup(const MusicItem &item, const CTrackArray &tracks);
    // Fills a new post's pages with a copy of the stored post and its tracks, unsaved; a save
    // stores the copy as a post of its own, with copies of the covers.
    void LoadCopyOf(qint32 sourceId);
    // Writes what a MusicBrainz lookup found into the General page and its tracks into the Tracks
    // page as ApplyLookup does; its covers are copied into the image folder when the item is
    // saved. A failed lookup only sets the status line (and says why when the service failed).
    void ApplyRelease(const CMbLookupResult &result);
    // The status line of the CD lookup on the General page.
    void SetLookupStatus(const QString &text);
    // Close, Escape and the window's close button: with unsaved changes only after the user
    // agrees to discard them.
    void reject() override;

Q_SIGNALS:
    // A save found the post removed by someone else; the list behind the dialog still shows it.
    void postGone();

private:
    // "Get info from FreeDB": the drive choice and the disc lookup, then the pages are filled.
    void OnCdLookup();
    // "Get info from MusicBrainz": the post's release when it has a MusicBrainz id, else the disc.
    void OnMusicBrainzLookup();
    // The rows the last lookup added are replaced by tracks; the others too when the user agrees.
    void ReplaceLookupTracks(const CTrackArray &tracks, const QString &caption);
    // The focus in Artist with its text selected, so that typing at once replaces it.
    void FocusArtist();
    // False when the id matches no post or it could not be read (ReadFailed()).
    bool LoadItem(qint32 id);
    bool SaveItem();
    // Stores the item and its tracks; on failure says why and changes nothing.
    bool StoreItem(const MusicItem &item);
    void ResetItem();
    // Remembers what the pages show now, to tell unsaved changes from it.
    void MarkUnchanged();
    bool HasChanges() const;
    void OnSaveAndClose();
    void OnSaveAndNew();
    // Shows the page, puts the focus in the field and tells what is wrong with it.
    void ShowProblem(QWidget *page, const FieldProblem &problem);

    CDatabase *m_pDB;
    CSettings &m_settings;
    qint32 m_nItemId;
    bool m_bSavedAny = false;
    bool m_bReadFailed = false;
    CMusicRecord m_record;
    QListWidget *m_pPageList;
    QStackedWidget *m_pPages;
    CPageSwitcher *m_pSwitcher;
    QLabel *m_pQuickNotes;
    CMusicGeneralPage *m_pGeneral;
    CMusicPersonalPage *m_pPersonal;
    CMusicTracksPage *m_pTracks;
    CNotesPage *m_pNotes;
    CTrackArray m_lookupTracks; // the tracks the last lookup added, to be replaced by the next
    CFieldSnapshot m_unchangedFields;
    CTrackArray m_unchangedTracks;
};
