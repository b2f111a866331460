/*
 * Builds the dialog that edits one music post on several pages, loads the post into them and
 * decides when closing needs a question. The constructor fills the lookup names, lays out the
 * pages, loads the post unless its id is -1, and last takes a snapshot of what the pages show.
 * Closing compares the pages with that snapshot, so a step that puts a new unchanged state on them
 * has to end with MarkUnchanged(). "Save and New" turns the same dialog back into one for a new
 * post.
 */
#include "MusicItemDlg.h"

#include "MusicGeneralPage.h"
#include "MusicPersonalPage.h"
#include "MusicTracksPage.h"
#include "NotesPage.h"
#include "PageSwitcher.h"
#include "settings/Settings.h"
#include "storage/Lookups.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

CMusicItemDlg::CMusicItemDlg(CDatabase *db, qint32 itemId, CSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_pDB(db)
    , m_settings(settings)
    , m_nItemId(itemId)
    , m_pPageList(new QListWidget(this))
    , m_pPages(new QStackedWidget(this))
    , m_pSwitcher(new CPageSwitcher(m_pPageList, m_pPages, this))
    , m_pQuickNotes(new QLabel(this))
    , m_pGeneral(new CMusicGeneralPage(settings, this))
    , m_pPersonal(new CMusicPersonalPage(this))
    , m_pTracks(new CMusicTracksPage(settings, this))
    , m_pNotes(new CNotesPage(this))
{
    setObjectName(QStringLiteral("itemDialog"));
    setWindowTitle(tr("Music item"));
    setSizeGripEnabled(true);
    setMinimumSize(700, 500);

    // The pages get this function instead of the database. It holds the pointer by value, so a
    // page may keep it after the constructor returns, as long as the database outlives the dialog.
    const LookupNames names = [db](const LookupTable &table) {
        QVector<LookupValue> values;
        FillLookupCombo(db, table, false, values);
        QStringList result;
        result.reserve(values.size());
        for (const LookupValue &value : std::as_const(values))
            result << value.name;
        return result;
    };
    m_pGeneral->FillLookups(names);
    m_pPersonal->FillLookups(names);
    m_pTracks->SetLookupNames(names);
    connect(m_pGeneral, &CMusicGeneralPage::cdLookupRequested, this, &CMusicItemDlg::OnCdLookup);
    connect(m_pGeneral, &CMusicGeneralPage::musicBrainzLookupRequested, this, &CMusicItemDlg::OnMusicBrainzLookup);

    m_pPageList->setObjectName(QStringLiteral("pageList"));
    m_pPageList->setMouseTracking(settings.HotTrack() != 0);
    m_pGeneral->setObjectName(QStringLiteral("generalPage"));
    m_pPersonal->setObjectName(QStringLiteral("personalPage"));
    m_pTracks->setObjectName(QStringLiteral("tracksPage"));
    m_pNotes->setObjectName(QStringLiteral("notesPage"));
    m_pSwitcher->AddPage(m_pGeneral, tr("General"));
    m_pSwitcher->AddPage(m_pPersonal, tr("Personal"));
    m_pSwitcher->AddPage(m_pTracks, tr("Tracks"));
    m_pSwitcher->AddPage(m_pNotes, tr("Notes"));
    m_pPageList->setCurrentRow(0);
    // The hint is taken from the rows the list has now, so the pages are added first. The notes
    // panel below takes over this limit to stay in line with the list.
    m_pPageList->setMaximumWidth(m_pPageList->sizeHintForColumn(0) + 60);

    auto *quickNotesBox = new QGroupBox(tr("Quick Notes"), this);
    auto *quickNotesLayout = new QVBoxLayout(quickNotesBox);
    m_pQuickNotes->setObjectName(QStringLiteral("quickNotes"));
    m_pQuickNotes->setWordWrap(true);
    m_pQuickNotes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Notes are shown as typed: with the label's default format, text such as <b> could be taken
    // for markup.
    m_pQuickNotes->setTextFormat(Qt::PlainText);
    // Long notes scroll inside the panel; they never make the dialog taller.
    auto *quickNotesScroll = new QScrollArea(quickNotesBox);
    quickNotesScroll->setObjectName(QStringLiteral("quickNotesScroll"));
    quickNotesScroll->setWidget(m_pQuickNotes);
    quickNotesScroll->setWidgetResizable(true);
    quickNotesScroll->setFrameShape(QFrame::NoFrame);
    quickNotesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical Ignored policy keeps the height of the notes out of the layout's sums; the
    // panel gets only the space left under the page list.
    quickNotesScroll->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
    quickNotesLayout->addWidget(quickNotesScroll, 1);
    quickNotesBox->setMaximumWidth(m_pPageList->maximumWidth());

    auto *side = new QVBoxLayout;
    side->addWidget(m_pPageList, 0);
    side->addWidget(quickNotesBox, 1);
    auto *body = new QHBoxLayout;
    body->addLayout(side);
    body->addWidget(m_pPages, 1);

    auto *saveNew = new QPushButton(tr("Save and &New"), this);
    auto *saveClose = new QPushButton(tr("&Save and Close"), this);
    auto *close = new QPushButton(tr("&Close"), this);
    saveNew->setObjectName(QStringLiteral("saveAndNew"));
    saveClose->setObjectName(QStringLiteral("saveAndClose"));
    close->setObjectName(QStringLiteral("close"));
    saveClose->setDefault(true);
    connect(saveNew, &QPushButton::clicked, this, &CMusicItemDlg::OnSaveAndNew);
    connect(saveClose, &QPushButton::clicked, this, &CMusicItemDlg::OnSaveAndClose);
    connect(close, &QPushButton::clicked, this, &CMusicItemDlg::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(saveNew);
    buttons->addWidget(saveClose);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(body, 1);
    layout->addSpacing(10);
    layout->addLayout(buttons);

    // Loading comes before the size, the focus and the snapshot, as all three depend on what the
    // pages then hold.
    if (m_nItemId != -1)
        LoadItem(m_nItemId);
    // Each dimension is the larger of hint and default, then cut to the screen: a hint of 900x520
    // becomes 900x560, and 900x540 where only 540 pixels of height are available.
    QSize opening = minimumSizeHint().expandedTo(QSize(860, 560));
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        opening = opening.boundedTo(screen->availableGeometry().size());
    resize(opening);
    FocusArtist();
    MarkUnchanged();
}

// The tracks are remembered separately from the fields, and HasChanges() compares both parts.
void CMusicItemDlg::MarkUnchanged()
{
    m_unchangedFields = CFieldSnapshot::Of(this);
    m_unchangedTracks = m_pTracks->Tracks();
}

// Stored tracks waiting to be removed count as a change by themselves, whatever the remaining rows
// look like.
bool CMusicItemDlg::HasChanges() const
{
    return CFieldSnapshot::Of(this) != m_unchangedFields || m_pTracks->Tracks() != m_unchangedTracks
        || !m_pTracks->RemovedTrackIds().isEmpty();
}

// Only the base class's reject() ends the dialog, so returning early keeps it open with its
// contents. Saving ends through accept() and does not pass this question.
void CMusicItemDlg::reject()
{
    if (HasChanges() && !AskDiscardChanges(this, tr("Discard the changes to this post?")))
        return;
    QDialog::reject();
}

void CMusicItemDlg::FocusArtist()
{
    // A window that the window system activates with no focus widget of its own gives the focus
    // to the first control of its tab chain, the page list: the Artist is named beforehand.
    QWidget *artist = m_pGeneral->ArtistField();
    artist->setFocus(Qt::OtherFocusReason);
    // Focus given for this reason does not select the text by itself. A combo that is not editable
    // has no line edit and gets the focus only.
    if (auto *combo = qobject_cast<QComboBox *>(artist); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

// The pages are touched only after a successful read. A read error and an id without a post both
// give false, but only the error sets m_bReadFailed.
bool CMusicItemDlg::LoadItem(qint32 id)
{
    MusicItem item;
    CTrackArray tracks;
    const CResult<bool> loaded = m_record.LoadItemWithTracks(m_pDB, id, item, tracks);
    m_bReadFailed = !loaded.IsOk();
    if (!loaded.IsOk() || !loaded.Value())
        return false;
    m_pGeneral->LoadItem(item);
    m_pPersonal->LoadItem(item);
    // The ids differ only for a copy: a new dialog has -1 while the source is, say, 42. The
    // constructor passes its own id, so an edited post keeps its track ids.
    if (id != m_nItemId) {
        // Tracks of their own: a save of the copy must never write to the source's rows.
        for (TrackItem &track : tracks) {
            track.trackId = -1;
            track.musicId = -1;
        }
    }
    // The rows are added to those already there, so the Tracks page has to be empty before a load.
    m_pTracks->AppendTracks(tracks);
    m_pNotes->SetNotes(item.notes);
    m_pQuickNotes->setText(item.notes);
    return true;
}

// Works only in a dialog for a new post, whose id stays -1. The snapshot is not renewed: it still
// shows the empty pages, so the copy counts as an unsaved change.
void CMusicItemDlg::LoadCopyOf(qint32 sourceId)
{
    if (m_nItemId != -1 || !LoadItem(sourceId))
        return;
    m_pGeneral->CopyImagesOnSave();
}

// Empties the pages only; the id and the snapshot are left to the caller.
void CMusicItemDlg::ResetItem()
{
    m_pGeneral->Reset();
    m_pPersonal->Reset();
    m_pTracks->Clear();
    // Otherwise a row typed for the next post that equals an old lookup track would be replaced
    // without a question.
    m_lookupTracks.clear();
    m_pNotes->SetNotes(QString());
    m_pQuickNotes->clear();
}

void CMusicItemDlg::OnSaveAndClose()
{
    if (SaveItem())
        accept();
}

// A failed save leaves the pages, the id and the snapshot out of this reset, so the user can
// correct the entry and try again.
void CMusicItemDlg::OnSaveAndNew()
{
    if (!SaveItem())
        return;
    ResetItem();
    // From here the next save creates a post instead of writing to the one just saved.
    m_nItemId = -1;
    // Comes after the reset, so that the empty pages are the state later changes are measured
    // against.
    MarkUnchanged();
}
