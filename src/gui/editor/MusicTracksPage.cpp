/*
 * Holds the edited tracks in an array and mirrors them in a two-column table, where row i always
 * shows element i. Buttons, keys and double clicks end in the same add, edit, delete and move
 * methods, which change the array and the table together. Deleting a track that has a stored id
 * also records that id. A save can then take the remaining tracks and the removed ids from the
 * page, which writes nothing to the catalog itself.
 */
#include "MusicTracksPage.h"

#include "TrackDlg.h"
#include "settings/Settings.h"
#include "storage/TrackRecord.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace {

const int kNumberWidth = 35;

} // namespace

CMusicTracksPage::CMusicTracksPage(CSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
    , m_pList(new QTableWidget(0, 2, this))
    , m_pEdit(new QPushButton(tr("&Edit"), this))
    , m_pDelete(new QPushButton(tr("&Delete"), this))
    , m_pUp(new QPushButton(tr("Move &Up"), this))
    , m_pDown(new QPushButton(tr("Move Do&wn"), this))
{
    m_pList->setObjectName(QStringLiteral("trackList"));
    m_pList->setHorizontalHeaderLabels({tr("No"), tr("Track Name")});
    m_pList->verticalHeader()->hide();
    // The cells only mirror m_tracks, so typing into one would change the text on screen and leave
    // the track as it was.
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setSelectionBehavior(settings.FullrowSelect() ? QAbstractItemView::SelectRows
                                                           : QAbstractItemView::SelectItems);
    m_pList->setShowGrid(settings.ShowGridlines() != 0);
    m_pList->setMouseTracking(settings.HotTrack() != 0);
    QHeaderView *header = m_pList->horizontalHeader();
    header->setSectionsClickable(false);
    // Dragging a header changes the visual order only; the logical columns stay 0 for the number
    // and 1 for the title, as the item calls expect.
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->resizeSection(0, kNumberWidth);
    header->setStretchLastSection(true);
    // Mouse presses arrive at the viewport and key presses at the table itself, so the filter has
    // to sit on both.
    m_pList->viewport()->installEventFilter(this);
    m_pList->installEventFilter(this);

    auto *add = new QPushButton(tr("&Add"), this);
    add->setObjectName(QStringLiteral("addTrack"));
    m_pEdit->setObjectName(QStringLiteral("editTrack"));
    m_pDelete->setObjectName(QStringLiteral("deleteTrack"));
    m_pUp->setObjectName(QStringLiteral("moveTrackUp"));
    m_pDown->setObjectName(QStringLiteral("moveTrackDown"));
    m_pUp->setToolTip(tr("Ctrl+Up"));
    m_pDown->setToolTip(tr("Ctrl+Down"));
    connect(add, &QPushButton::clicked, this, &CMusicTracksPage::AddTrack);
    connect(m_pEdit, &QPushButton::clicked, this, &CMusicTracksPage::EditTrack);
    connect(m_pDelete, &QPushButton::clicked, this, &CMusicTracksPage::DeleteTrack);
    connect(m_pUp, &QPushButton::clicked, this, [this] { MoveTrack(-1); });
    connect(m_pDown, &QPushButton::clicked, this, [this] { MoveTrack(1); });
    connect(m_pList, &QTableWidget::itemSelectionChanged, this, &CMusicTracksPage::UpdateButtons);
    connect(m_pList, &QTableWidget::itemDoubleClicked, this, &CMusicTracksPage::EditTrack);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_pUp);
    buttons->addWidget(m_pDown);
    buttons->addStretch();
    buttons->addWidget(add);
    buttons->addWidget(m_pEdit);
    buttons->addWidget(m_pDelete);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pList);
    layout->addLayout(buttons);
    setFocusProxy(m_pList);
    // No selection signal has fired yet, so without this call the buttons would start enabled with
    // no row chosen.
    UpdateButtons();
}

void CMusicTracksPage::AppendTracks(const CTrackArray &tracks)
{
    for (const TrackItem &track : tracks) {
        m_tracks.append(track);
        const int row = m_pList->rowCount();
        m_pList->insertRow(row);
        m_pList->setItem(row, 0, new QTableWidgetItem(CTrackRecord::NumberText(track.trackNumber)));
        // WriteRow fills an existing cell from m_tracks, so the array element and this empty item
        // must both be there before it runs.
        m_pList->setItem(row, 1, new QTableWidgetItem);
        WriteRow(row);
    }
}

void CMusicTracksPage::Clear()
{
    m_pList->setRowCount(0);
    m_tracks.clear();
    // Ids recorded for the previous contents must go too, or the next save would be given them as
    // tracks to remove.
    m_removedTrackIds.clear();
    UpdateButtons();
}

bool CMusicTracksPage::eventFilter(QObject *watched, QEvent *event)
{
    // A click on empty space leaves no row chosen, so Edit and Delete are disabled.
    if (watched == m_pList->viewport() && event->type() == QEvent::MouseButtonPress
        && !m_pList->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint()).isValid())
        m_pList->clearSelection();
    if (watched == m_pList && event->type() == QEvent::KeyPress) {
        const auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        // The modifiers must be Ctrl alone. The key is consumed even when the row is already at
        // the end, so the table never moves its own current cell on Ctrl+Up or Ctrl+Down.
        if ((key == Qt::Key_Up || key == Qt::Key_Down) && keyEvent->modifiers() == Qt::ControlModifier) {
            MoveTrack(key == Qt::Key_Up ? -1 : 1);
            return true;
        }
        // The enabled state stands for "a row is chosen"; with none chosen, the key goes on to the
        // table as usual.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_pEdit->isEnabled()) {
            EditTrack();
            return true;
        }
        if (key == Qt::Key_Delete && m_pDelete->isEnabled()) {
            DeleteTrack();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CMusicTracksPage::AddTrack()
{
    TrackItem track;
    CTrackDlg dialog(track, m_lookupNames, true, m_settings, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // After the highest number, so a deleted track leaves no second copy of a number behind.
    qint32 highest = 0;
    for (const TrackItem &row : std::as_const(m_tracks))
        highest = qMax(highest, row.trackNumber);
    // With tracks 1 and 3 left after 2 was deleted, the new track gets 4, where counting rows
    // would give 3 again. An empty list gives 1.
    track.trackNumber = highest + 1;
    AppendTracks({track});
    m_pList->selectRow(m_pList->rowCount() - 1);
}

// Gives -1 when nothing is selected. In full-row mode both cells of the row are selected, and
// either one gives the same row.
int CMusicTracksPage::ChosenRow() const
{
    const QList<QTableWidgetItem *> selected = m_pList->selectedItems();
    return selected.isEmpty() ? -1 : selected.constFirst()->row();
}

void CMusicTracksPage::EditTrack()
{
    const int row = ChosenRow();
    if (row < 0)
        return;
    // The dialog keeps a reference to this array element and writes to it on OK, so m_tracks must
    // not be changed while the dialog is open.
    CTrackDlg dialog(m_tracks[row], m_lookupNames, false, m_settings, this);
    if (dialog.exec() == QDialog::Accepted)
        WriteRow(row);
}

void CMusicTracksPage::DeleteTrack()
{
    const int row = ChosenRow();
    if (row < 0)
        return;
    const TrackItem &track = m_tracks.at(row);
    if (QMessageBox::question(this, tr("Confirm delete"), tr("Do you want to delete '%1'?").arg(track.title),
                              QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    RemoveTracks({row});
}

void CMusicTracksPage::RemoveTracks(QVector<int> rows)
{
    // Going from the highest row down keeps the remaining indexes valid: for rows 1 and 3,
    // removing 1 first would turn row 3 into row 2. The rows must exist and be distinct, since a
    // repeated index would also remove the track that moved into its place.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (const int row : std::as_const(rows)) {
        // A stored track leaves the catalog when the item is saved; Close keeps it.
        if (m_tracks.at(row).trackId != -1)
            m_removedTrackIds.append(m_tracks.at(row).trackId);
        m_tracks.removeAt(row);
        m_pList->removeRow(row);
    }
    // Removing an unselected row need not change the selection, yet it can make the chosen row the
    // last one, and Move Down must then be disabled.
    UpdateButtons();
}

void CMusicTracksPage::MoveTrack(int step)
{
    const int row = ChosenRow();
    const int target = row + step;
    // The row needs its own check: with nothing chosen it is -1, and a step of 1 would give the
    // valid-looking target 0.
    if (row < 0 || target < 0 || target >= m_tracks.size())
        return;
    // Swapping the numbers first and then the whole tracks leaves each number in its place. With A
    // as 4 above B as 5, A takes 5 and B takes 4, and after the second swap the rows read B as 4,
    // A as 5.
    std::swap(m_tracks[row].trackNumber, m_tracks[target].trackNumber);
    m_tracks.swapItemsAt(row, target);
    for (const int changed : {row, target}) {
        m_pList->item(changed, 0)->setText(CTrackRecord::NumberText(m_tracks.at(changed).trackNumber));
        WriteRow(changed);
    }
    m_pList->selectRow(target);
    UpdateButtons();
}

// Must run after each change of the selection or of the number of tracks. Of three tracks, row 0
// allows only Move Down, row 2 only Move Up, and no chosen row disables all four buttons.
void CMusicTracksPage::UpdateButtons()
{
    const int row = ChosenRow();
    m_pEdit->setEnabled(row >= 0);
    m_pDelete->setEnabled(row >= 0);
    m_pUp->setEnabled(row > 0);
    m_pDown->setEnabled(row >= 0 && row + 1 < m_tracks.size());
}

void CMusicTracksPage::WriteRow(int row)
{
    m_pList->item(row, 1)->setText(CTrackRecord::TitleText(m_tracks.at(row)));
}
