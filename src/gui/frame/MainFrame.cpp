/*
 * Builds the main window and keeps its panes, status bar and menu actions in step with the open
 * catalog. A folder picked in the tree goes to the list, and the list's selection goes on to the
 * detail pane; counts and requests come back to the window as signals. Whether a command is
 * enabled is worked out in one place, UpdateCommandState, which reads the document afresh on each
 * call. The constructor's order matters, because later steps use the menu, filter box and panes
 * made by earlier ones.
 */
#include "MainFrame.h"

#include "CatalogHealthWatch.h"
#include "Commands.h"
#include "MainMenu.h"
#include "MainToolBar.h"
#include "TextToolBar.h"
#include "UndoCommands.h"
#include "assist/DialogHelp.h"
#include "app/GuiResources.h"
#include "document/CollectionDoc.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"
#include "support/DialogGeometry.h"
#include "views/BottomView.h"
#include "views/ColumnsMenu.h"
#include "views/ItemListCtrl.h"
#include "views/LeftView.h"
#include "views/QuickFilterEdit.h"
#include "views/TopView.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMetaMethod>
#include <QSplitter>
#include <QStatusBar>
#include <QTime>
#include <QTimer>

namespace {

// The minimum width is measured from a sample text plus 8 pixels, so the pane keeps its width
// while the real text is shorter. "Displayed posts: 8888" leaves room for four digits; a longer
// count makes the label ask for more. Permanent widgets sit on the right and are not covered by
// temporary messages.
QLabel *AddPane(QStatusBar *bar, const QString &sizingText)
{
    auto *pane = new QLabel(bar);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(sizingText) + 8);
    pane->setAlignment(Qt::AlignCenter);
    bar->addPermanentWidget(pane);
    return pane;
}

} // namespace

CMainFrame::CMainFrame(CCollectionDoc &doc, QWidget *parent)
    : QMainWindow(parent), m_doc(doc)
{
    InitGuiResources();
    InstallDialogHelp();
    InstallDialogGeometry(m_doc.Settings(), this);
    setWindowTitle(theProgramInfo.m_strProductName + QLatin1Char(' ') + theProgramInfo.m_strVersion);
    setMinimumSize(700, 500);
    // The menu comes first because it owns the lookup behind Action, which the tool bar is given
    // as a callback and which would otherwise go through a null m_pMenu.
    m_pMenu = new CMainMenu(*this, m_doc.GetColumnTable());
    CTextToolBar *toolbar = CreateMainToolBar(*this, m_doc.Settings(), [this](int id) { return Action(id); });
    m_pQuickFilter = new CQuickFilterEdit(toolbar);
    toolbar->addWidget(m_pQuickFilter);
    CreateStatusBar();
    CreatePanes();
    // Needs the menu, the quick filter box and the panes, since it connects signals of all of
    // them.
    WireViews();
    RestorePlacement();
    // The tree's initial update: nodes built, none selected.
    m_pTree->OnRefresh();
    // The callback asks the document on each call instead of keeping a pointer, so it follows a
    // change of catalog.
    m_pHealthWatch = new CCatalogHealthWatch([this] { return m_doc.GetDatabase(); }, this);
    connect(m_pHealthWatch, &CCatalogHealthWatch::damageFound, this, &CMainFrame::UpdateCommandState);
    // OnCatalogChanged does not run during construction, so a catalog that is already open gets
    // its check started here.
    m_pHealthWatch->Watch(m_doc.GetDatabase());
}

// The child widgets are deleted later, by the base class destructor, so the splitters can still be
// read at this point.
CMainFrame::~CMainFrame()
{
    SavePlacement();
}

// UpdateCommandState uses the result without a null test, so every id it handles must have an
// action in the menu.
QAction *CMainFrame::Action(int id) const
{
    return m_pMenu->Action(id);
}

bool CMainFrame::IsCheckingCatalog() const
{
    return m_pHealthWatch->IsChecking();
}

// The label is the only store of this text. It is empty until the list has reported a count for
// the first time.
QString CMainFrame::DisplayedCountText() const
{
    return m_pDisplayed->text();
}

QString CMainFrame::TotalCountText() const
{
    return m_pTotal->text();
}

// The label keeps its last text while hidden, for example "1 selected", so visibility decides and
// not the text. isVisible also depends on the window: before that is shown, the result is empty
// whatever is selected.
QString CMainFrame::SelectedCountText() const
{
    return m_pSelected->isVisible() ? m_pSelected->text() : QString();
}

QString CMainFrame::ClockText() const
{
    return m_pClock->text();
}

void CMainFrame::CreateStatusBar()
{
    QStatusBar *bar = statusBar();
    m_pReady = new QLabel(QStringLiteral("Ready"), bar);
    bar->addWidget(m_pReady, 1);
    m_pDisplayed = AddPane(bar, QStringLiteral("Displayed posts: 8888"));
    m_pTotal = AddPane(bar, QStringLiteral("Total posts: 8888"));
    m_pSelected = AddPane(bar, QStringLiteral("88888 selected"));
    m_pSelected->hide();
    m_pClock = AddPane(bar, QStringLiteral(" 00:00 "));
    m_pReadOnly = new QLabel(QStringLiteral("Read-only"), bar);
    m_pReadOnly->setObjectName(QStringLiteral("readOnlyPane"));
    m_pReadOnly->hide();
    bar->addPermanentWidget(m_pReadOnly);
    // Sets the time at once, as the timer first fires after 15 seconds.
    UpdateClock();
    m_pClockTimer = new QTimer(this);
    // Only hours and minutes are shown, so the pane can trail the real minute by up to about 15
    // seconds: a tick at 12:00:59 leaves 12:00 standing until 12:01:14.
    m_pClockTimer->setInterval(15000);
    connect(m_pClockTimer, &QTimer::timeout, this, &CMainFrame::UpdateClock);
    m_pClockTimer->start();
}

void CMainFrame::UpdateClock()
{
    m_pClock->setText(QTime::currentTime().toString(QStringLiteral(" HH:mm ")));
}

void CMainFrame::CreatePanes()
{
    // A splitter places its children in the order they are created: the tree gets index 0 and the
    // nested splitter index 1, with the list above the detail pane inside it.
    m_wndSplitter = new QSplitter(Qt::Horizontal, this);
    m_pTree = new CLeftView(m_doc, m_wndSplitter);
    m_wndSplitter2 = new QSplitter(Qt::Vertical, m_wndSplitter);
    m_pList = new CTopView(m_doc, m_wndSplitter2);
    m_pDetail = new CBottomView(m_doc, m_wndSplitter2);
    m_pTree->setAccessibleName(QStringLiteral("Folders"));
    m_pList->List().setAccessibleName(QStringLiteral("Posts"));
    m_pDetail->setAccessibleName(QStringLiteral("Post details"));
    // Index 1 is the nested splitter. It takes the extra width when the window grows, while the
    // tree keeps its own.
    m_wndSplitter->setStretchFactor(1, 1);
    m_wndSplitter->setChildrenCollapsible(false);
    m_wndSplitter2->setChildrenCollapsible(false);
    // Equal numbers act as weights, so list and detail pane start with half the height each,
    // whatever the real height is.
    m_wndSplitter2->setSizes({250, 250});
    setCentralWidget(m_wndSplitter);
    // The views reuse the main menu's own menu objects. The aboutToShow connections made in
    // WireViews on the list and folders menus therefore also work when these open as context
    // menus.
    m_pList->SetContextMenus(m_pMenu->ListMenu(), m_pMenu->RecycleBinMenu());
    m_pTree->SetContextMenu(m_pMenu->FoldersMenu());
}

void CMainFrame::WireViews()
{
    connect(m_pTree, &CLeftView::folderSelected, m_pList, &CTopView::OnFolderSelected);
    connect(m_pList, &CTopView::selChanged, m_pDetail, &CBottomView::OnSelChanged);
    connect(m_pList, &CTopView::displayedCountChanged, this, &CMainFrame::OnSetDisplayedCount);
    connect(m_pList, &CTopView::totalCountChanged, this, &CMainFrame::OnSetTotalCount);
    // Every refresh reads the catalog and may find it damaged, which makes it read-only.
    connect(m_pList, &CTopView::totalCountChanged, this, [this] { UpdateCommandState(); });
    connect(m_pList, &CTopView::editItemRequested, this, &CMainFrame::editItemRequested);
    connect(m_pList, &CTopView::newItemRequested, this, &CMainFrame::newItemRequested);
    connect(m_pList, &CTopView::duplicateItemRequested, this, &CMainFrame::duplicateItemRequested);
    // A single selected post shows no pane; from two on it reads "2 selected".
    connect(m_pList, &CTopView::selectedCountChanged, this, [this](int count) {
        m_pSelected->setText(QStringLiteral("%1 selected").arg(count));
        m_pSelected->setVisible(count > 1);
    });
    connect(m_pQuickFilter, &QLineEdit::textChanged, m_pList, &CTopView::OnQuickFilter);
    // The first filter of a large catalog reads it once: the status bar says why the list waits.
    const QString filtering = QStringLiteral("Filtering...");
    // Must be connected after OnQuickFilter. Slots run in the order of connection, so by now the
    // list has taken the new text and can tell whether it is busy.
    connect(m_pQuickFilter, &QLineEdit::textChanged, this, [this, filtering] {
        if (m_pList->IsQuickFilterBusy())
            statusBar()->showMessage(filtering);
    });
    // Clears the message only if it is still the filter's own, so a text shown by something else
    // stays. While the list is busy with a later filter, the message stays too.
    connect(m_pList, &CTopView::displayedCountChanged, this, [this, filtering] {
        if (statusBar()->currentMessage() == filtering && !m_pList->IsQuickFilterBusy())
            statusBar()->clearMessage();
    });
    connect(m_pQuickFilter, &CQuickFilterEdit::leaveRequested, this, [this] { m_pList->List().setFocus(); });
    connect(m_pList, &CTopView::quickFilterFailed, this, [this](const QString &message) {
        statusBar()->showMessage(QStringLiteral("The quick filter cannot read the catalog: %1").arg(message));
    });
    connect(m_pMenu, &CMainMenu::command, this, &CMainFrame::OnCommand);
    // Column commands go straight to the list and do not pass through OnCommand.
    connect(m_pMenu->ColumnsMenu(), &CColumnsMenu::columnCommand, m_pList,
            &CTopView::OnColumnCommand);
    // Nothing here reacts when a listener connects to the item signals, so the state is worked out
    // again each time one of these menus opens.
    for (QMenu *menu : {m_pMenu->RecordMenu(), m_pMenu->ListMenu()})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandState);
    connect(m_pMenu->FoldersMenu(), &QMenu::aboutToShow, this, [this] {
        for (QAction *action : m_pMenu->FoldersMenu()->actions()) {
            // Entries without a command id in their data read as 0 and are skipped.
            // ID_FOLDER_COUNTS gives -1 as well, so its tick is set on its own below.
            if (FolderKindOfCommand(action->data().toInt()) != -1)
                action->setChecked(FolderKindOfCommand(action->data().toInt()) == CCollectionDoc::GetTreeGrouping());
        }
        Action(ID_FOLDER_COUNTS)->setChecked(m_doc.Settings().ShowFolderCounts());
    });
}

// Three cases: with no catalog both groups below are off, with a read-only one only viewing,
// printing and exporting stay on, and with a writable one the editing commands join them. It only
// reads state, so it can be called at any time once the window is built.
void CMainFrame::UpdateCommandState()
{
    const CDatabase *db = m_doc.GetDatabase();
    const QString readOnly = db ? db->WhyReadOnly() : QString();
    // An empty reason alone is not enough, since readOnly is also empty when no catalog is open.
    const bool writable = db && readOnly.isEmpty();
    const auto enable = [this](int id, bool on) {
        const CommandSpec *spec = FindCommand(id);
        Action(id)->setEnabled(on && (!spec || spec->available));
    };
    for (int id : {ID_PRINT_CURRENT, ID_PRINT_ALL, ID_PRINT_XSL, ID_PREVIEW_CURRENT, ID_EXPORT_HTML, ID_EXPORT_XML,
                   ID_SEARCH, ID_SHOW_ALL, ID_SELECT_ALL})
        enable(id, db != nullptr);
    for (int id : {ID_COMPACT_DATABASE, ID_CATALOG_PASSWORD, ID_DELETE_POST, ID_UNDO_DELETE, ID_CHANGE_SELECTED})
        enable(id, writable);
    int lists = 0;
    const int *listIds = ListCommandIds(&lists);
    for (int i = 0; i < lists; ++i)
        enable(listIds[i], writable);
    // The item dialog is not part of every build; its commands work once it listens.
    enable(ID_NEW_POST, writable && isSignalConnected(QMetaMethod::fromSignal(&CMainFrame::newItemRequested)));
    enable(ID_EDIT_POST, writable && isSignalConnected(QMetaMethod::fromSignal(&CMainFrame::editItemRequested)));
    enable(ID_DUPLICATE_POST,
           writable && isSignalConnected(QMetaMethod::fromSignal(&CMainFrame::duplicateItemRequested)));
    enable(ID_FIND_RELEASE, writable && isSignalConnected(QMetaMethod::fromSignal(&CMainFrame::findReleaseRequested)));
    UpdateUndoActions(Action(ID_EDIT_UNDO), Action(ID_EDIT_REDO), m_doc, writable);
    // Follows the reason and not the writable flag, so the pane stays hidden when no catalog is
    // open. The reason itself becomes the tool tip.
    m_pReadOnly->setVisible(!readOnly.isEmpty());
    m_pReadOnly->setToolTip(readOnly);
}

void CMainFrame::OnCatalogChanged()
{
    // What the panes showed belonged to the catalog that was open: start again from the root,
    // with no filter, whether a new catalog is open or none is.
    m_pQuickFilter->clear();
    m_pList->OnCatalogChanged();
    m_pTree->OnRefresh();
    // Comes after OnRefresh, which rebuilds the nodes, so that the selection is made in the new
    // tree.
    m_pTree->OnSelectFolder(FOLDER_ALL);
    UpdateCommandState();
    m_pHealthWatch->Watch(m_doc.GetDatabase());
}

void CMainFrame::OnSetDisplayedCount(qint64 count)
{
    m_pDisplayed->setText(QStringLiteral("Displayed Posts: %1").arg(count));
}

void CMainFrame::OnSetTotalCount(qint64 count)
{
    m_pTotal->setText(QStringLiteral("Total Posts: %1").arg(count));
}

// Leaves the quick filter and the chosen folder as they are, unlike OnCatalogChanged, because the
// catalog is still the same one.
void CMainFrame::RefreshAll()
{
    m_pList->OnRefresh();
    m_pTree->OnRefresh();
}

void CMainFrame::BroadcastSettingsChanged()
{
    m_pTree->OnSettingsChanged();
    m_pList->OnSettingsChanged();
    m_pDetail->OnSettingsChanged();
}
