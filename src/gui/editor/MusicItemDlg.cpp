#include "MusicItemDlg.h"

#include "MusicGeneralPage.h"
#include "MusicPersonalPage.h"
#include "MusicTracksPage.h"
#include "NotesPage.h"
#include "PageSwitcher.h"
#include "EditorWidgets.h"
#include "cdlookup/CdLookupCommand.h"
#include "cdlookup/CdToc.h"
#include "musicbrainz/MbLookupRunner.h"
#include "settings/Settings.h"
#include "storage/Lookups.h"
#include "support/MessageSink.h"

#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Splits the rows of the Tracks page into those an earlier lookup added (unstored and unchanged
// but for a move) and all others: the user's own and the stored ones.
void SplitLookupRows(const CTrackArray &rows, CTrackArray earlier, QVector<int> &lookupRows, QVector<int> &otherRows)
{
    for (int row = 0; row < rows.size(); ++row) {
        TrackItem track = rows[row];
        const auto same = [&track](const TrackItem &added) {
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

namespace {

// Keeps what the store reports during a save, so the dialog can tell it in its own message;
// questions still reach the user.
class CCollectedMessages final : public IMessageSink
{
public:
    CCollectedMessages() : m_asker(MessageSink()) {}
    void ShowMessage(MessageKind, const QString &text) override { m_texts << text; }
    bool AskYesNo(const QString &text) override { return m_asker.AskYesNo(text); }
    const QStringList &Texts() const { return m_texts; }

private:
    IMessageSink &m_asker;
    QStringList m_texts;
};

} // namespace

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
    m_pPageList->setMaximumWidth(m_pPageList->sizeHintForColumn(0) + 60);

    auto *quickNotesBox = new QGroupBox(tr("Quick Notes"), this);
    auto *quickNotesLayout = new QVBoxLayout(quickNotesBox);
    m_pQuickNotes->setObjectName(QStringLiteral("quickNotes"));
    m_pQuickNotes->setWordWrap(true);
    m_pQuickNotes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_pQuickNotes->setTextFormat(Qt::PlainText);
    // Long notes scroll inside the panel; they never make the dialog taller.
    auto *quickNotesScroll = new QScrollArea(quickNotesBox);
    quickNotesScroll->setObjectName(QStringLiteral("quickNotesScroll"));
    quickNotesScroll->setWidget(m_pQuickNotes);
    quickNotesScroll->setWidgetResizable(true);
    quickNotesScroll->setFrameShape(QFrame::NoFrame);
    quickNotesScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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

    if (m_nItemId != -1)
        LoadItem(m_nItemId);
    QSize opening = minimumSizeHint().expandedTo(QSize(860, 560));
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        opening = opening.boundedTo(screen->availableGeometry().size());
    resize(opening);
    FocusArtist();
    MarkUnchanged();
}

void CMusicItemDlg::MarkUnchanged()
{
    m_unchangedFields = CFieldSnapshot::Of(this);
    m_unchangedTracks = m_pTracks->Tracks();
}

bool CMusicItemDlg::HasChanges() const
{
    return CFieldSnapshot::Of(this) != m_unchangedFields || m_pTracks->Tracks() != m_unchangedTracks
        || !m_pTracks->RemovedTrackIds().isEmpty();
}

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
    if (auto *combo = qobject_cast<QComboBox *>(artist); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

void CMusicItemDlg::ShowProblem(QWidget *page, const FieldProblem &problem)
{
    m_pSwitcher->ShowPage(page);
    auto focusField = [&problem] {
        if (!problem.field)
            return;
        problem.field->setFocus(Qt::OtherFocusReason);
        if (auto *edit = qobject_cast<QLineEdit *>(problem.field))
            edit->selectAll();
    };
    focusField();
    if (!problem.text.isEmpty())
        QMessageBox::information(this, tr("Calyx Music"), problem.text);
    focusField();
}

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
    m_pTracks->RemoveTracks(earlierRows);
    m_pTracks->AppendTracks(tracks);
    m_lookupTracks = tracks;
}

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
    const QString readyStatus = m_pGeneral->StatusText();
    CLookupResult result;
    const bool found = GetCdInfo(this, m_settings, result, [this](const QString &text) { SetLookupStatus(text); });
    if (found && result.outcome == CLookupResult::NoMatch) {
        // The numbered rows stand in for tracks only on an empty page.
        if (m_pTracks->Tracks().isEmpty()) {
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

void CMusicItemDlg::ApplyRelease(const CMbLookupResult &result)
{
    if (result.outcome == CLookupResult::Found) {
        ReplaceLookupTracks(result.tracks, tr("Get info from MusicBrainz"));
        m_pGeneral->ApplyRelease(result.item, result.coverFolder);
    }
    if (!result.status.isEmpty())
        SetLookupStatus(result.status);
    if (result.outcome == CLookupResult::ReadFailed)
        QMessageBox::warning(this, tr("Get info from MusicBrainz"), result.status);
    else if (!result.coverError.isEmpty())
        QMessageBox::warning(this, tr("Get info from MusicBrainz"), result.coverError);
}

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
    if (id != m_nItemId) {
        // Tracks of their own: a save of the copy must never write to the source's rows.
        for (TrackItem &track : tracks) {
            track.trackId = -1;
            track.musicId = -1;
        }
    }
    m_pTracks->AppendTracks(tracks);
    m_pNotes->SetNotes(item.notes);
    m_pQuickNotes->setText(item.notes);
    return true;
}

void CMusicItemDlg::LoadCopyOf(qint32 sourceId)
{
    if (m_nItemId != -1 || !LoadItem(sourceId))
        return;
    m_pGeneral->CopyImagesOnSave();
}

bool CMusicItemDlg::SaveItem()
{
    MusicItem item;
    FieldProblem problem;
    if (!m_pGeneral->SaveItem(item, problem)) {
        ShowProblem(m_pGeneral, problem);
        return false;
    }
    if (!m_pPersonal->SaveItem(item, problem)) {
        ShowProblem(m_pPersonal, problem);
        return false;
    }
    item.notes = m_pNotes->Notes();

    const QString missing = MissingArtistOrTitle(item);
    if (!missing.isEmpty()) {
        ShowProblem(m_pGeneral,
                    {tr("Artist and Title are required fields, please make sure that they are completed."),
                     missing == QLatin1String("artist") ? m_pGeneral->ArtistField() : m_pGeneral->TitleField()});
        return false;
    }
    QStringList copiedImages;
    if (!m_pGeneral->CopyChosenImages(item, copiedImages, problem)) {
        ShowProblem(m_pGeneral, problem);
        return false;
    }
    if (!StoreItem(item)) {
        for (const QString &path : std::as_const(copiedImages))
            QFile::remove(path);
        return false;
    }
    m_pGeneral->ImagesStored(item);
    return true;
}

bool CMusicItemDlg::StoreItem(const MusicItem &item)
{
    CTrackArray tracks = m_pTracks->Tracks();
    CCollectedMessages engineMessages;
    qint32 savedId = -1;
    {
        const CScopedMessageSink collecting(&engineMessages);
        savedId = m_record.SaveItemWithTracks(m_pDB, item, m_nItemId, tracks, m_pTracks->RemovedTrackIds());
    }
    if (savedId != -1) {
        m_bSavedAny = true;
        return true;
    }
    // One message that says what failed and why; everything typed stays in the dialog.
    // Gone only when the check says so: a check that fails too (a lock held too long) is no proof.
    const CResult<bool> exists = m_nItemId != -1 ? m_record.ItemExists(m_pDB, m_nItemId) : CResult<bool>(true);
    const bool gone = exists.IsOk() && !exists.Value();
    QString text = gone ? tr("This post no longer exists in the catalog.")
                        : tr("The post could not be saved. Nothing was changed in the catalog.");
    if (!engineMessages.Texts().isEmpty())
        text += QStringLiteral("\n\n") + engineMessages.Texts().join(QStringLiteral("\n\n"));
    QMessageBox::warning(this, tr("Calyx Music"), text);
    if (gone)
        Q_EMIT postGone();
    return false;
}

void CMusicItemDlg::ResetItem()
{
    m_pGeneral->Reset();
    m_pPersonal->Reset();
    m_pTracks->Clear();
    m_lookupTracks.clear();
    m_pNotes->SetNotes(QString());
    m_pQuickNotes->clear();
}

void CMusicItemDlg::OnSaveAndClose()
{
    if (SaveItem())
        accept();
}

void CMusicItemDlg::OnSaveAndNew()
{
    if (!SaveItem())
        return;
    ResetItem();
    m_nItemId = -1;
    MarkUnchanged();
}
