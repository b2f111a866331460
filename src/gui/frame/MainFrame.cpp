#include "MainFrame.h"

#include "CatalogHealthWatch.h"
#include "Commands.h"
#include "MainMenu.h"
#include "MainToolBar.h"
#include "TextToolBar.h"
#include "UndoCommands.h"
#include "assist/AboutDlg.h"
#include "assist/DialogHelp.h"
#include "assist/HelpWindow.h"
#include "assist/InternetCommands.h"
#include "assist/PreferencesDlg.h"
#include "assist/TipDlg.h"
#include "cdlookup/CdLookupCommand.h"
#include "cdlookup/CdToc.h"
#include "collection/CollectionCommands.h"
#include "csv/CsvCommands.h"
#include "app/GuiResources.h"
#include "document/CollectionDoc.h"
#include "editor/ChangeSelectedDlg.h"
#include "editor/ListDescription.h"
#include "editor/ListManagerDlg.h"
#include "musicfolder/FolderImportCommand.h"
#include "output/ListOutputDlg.h"
#include "output/XmlExportCommand.h"
#include "output/XslPrintDlg.h"
#include "password/PasswordQuestions.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"
#include "stats/StatisticsCommand.h"
#include "support/DialogGeometry.h"
#include "support/ScreenFit.h"
#include "undo/RowsStep.h"
#include "views/BottomView.h"
#include "views/ColumnsMenu.h"
#include "views/ItemListCtrl.h"
#include "views/SearchDlg.h"
#include "views/LeftView.h"
#include "views/QuickFilterEdit.h"
#include "views/TopView.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMetaMethod>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QWindow>

namespace {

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
    m_pMenu = new CMainMenu(*this, m_doc.GetColumnTable());
    CTextToolBar *toolbar = CreateMainToolBar(*this, m_doc.Settings(), [this](int id) { return Action(id); });
    m_pQuickFilter = new CQuickFilterEdit(toolbar);
    toolbar->addWidget(m_pQuickFilter);
    CreateStatusBar();
    CreatePanes();
    WireViews();
    RestorePlacement();
    // The tree's initial update: nodes built, none selected.
    m_pTree->OnRefresh();
    m_pHealthWatch = new CCatalogHealthWatch([this] { return m_doc.GetDatabase(); }, this);
    connect(m_pHealthWatch, &CCatalogHealthWatch::damageFound, this, &CMainFrame::UpdateCommandState);
    m_pHealthWatch->Watch(m_doc.GetDatabase());
}

CMainFrame::~CMainFrame()
{
    SavePlacement();
}

QAction *CMainFrame::Action(int id) const
{
    return m_pMenu->Action(id);
}

bool CMainFrame::IsCheckingCatalog() const
{
    return m_pHealthWatch->IsChecking();
}

QString CMainFrame::DisplayedCountText() const
{
    return m_pDisplayed->text();
}

QString CMainFrame::TotalCountText() const
{
    return m_pTotal->text();
}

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
    UpdateClock();
    m_pClockTimer = new QTimer(this);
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
    m_wndSplitter = new QSplitter(Qt::Horizontal, this);
    m_pTree = new CLeftView(m_doc, m_wndSplitter);
    m_wndSplitter2 = new QSplitter(Qt::Vertical, m_wndSplitter);
    m_pList = new CTopView(m_doc, m_wndSplitter2);
    m_pDetail = new CBottomView(m_doc, m_wndSplitter2);
    m_pTree->setAccessibleName(QStringLiteral("Folders"));
    m_pList->List().setAccessibleName(QStringLiteral("Posts"));
    m_pDetail->setAccessibleName(QStringLiteral("Post details"));
    m_wndSplitter->setStretchFactor(1, 1);
    m_wndSplitter->setChildrenCollapsible(false);
    m_wndSplitter2->setChildrenCollapsible(false);
    m_wndSplitter2->setSizes({250, 250});
    setCentralWidget(m_wndSplitter);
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
    connect(m_pList, &CTopView::selectedCountChanged, this, [this](int count) {
        m_pSelected->setText(QStringLiteral("%1 selected").arg(count));
        m_pSelected->setVisible(count > 1);
    });
    connect(m_pQuickFilter, &QLineEdit::textChanged, m_pList, &CTopView::OnQuickFilter);
    // The first filter of a large catalog reads it once: the status bar says why the list waits.
    const QString filtering = QStringLiteral("Filtering...");
    connect(m_pQuickFilter, &QLineEdit::textChanged, this, [this, filtering] {
        if (m_pList->IsQuickFilterBusy())
            statusBar()->showMessage(filtering);
    });
    connect(m_pList, &CTopView::displayedCountChanged, this, [this, filtering] {
        if (statusBar()->currentMessage() == filtering && !m_pList->IsQuickFilterBusy())
            statusBar()->clearMessage();
    });
    connect(m_pQuickFilter, &CQuickFilterEdit::leaveRequested, this, [this] { m_pList->List().setFocus(); });
    connect(m_pList, &CTopView::quickFilterFailed, this, [this](const QString &message) {
        statusBar()->showMessage(QStringLiteral("The quick filter cannot read the catalog: %1").arg(message));
    });
    connect(m_pMenu, &CMainMenu::command, this, &CMainFrame::OnCommand);
    connect(m_pMenu->ColumnsMenu(), &CColumnsMenu::columnCommand, m_pList,
            &CTopView::OnColumnCommand);
    for (QMenu *menu : {m_pMenu->RecordMenu(), m_pMenu->ListMenu()})
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommandState);
    connect(m_pMenu->FoldersMenu(), &QMenu::aboutToShow, this, [this] {
        for (QAction *action : m_pMenu->FoldersMenu()->actions()) {
            if (FolderKindOfCommand(action->data().toInt()) != -1)
                action->setChecked(FolderKindOfCommand(action->data().toInt()) == CCollectionDoc::GetTreeGrouping());
        }
        Action(ID_FOLDER_COUNTS)->setChecked(m_doc.Settings().ShowFolderCounts());
    });
}

void CMainFrame::UpdateCommandState()
{
    const CDatabase *db = m_doc.GetDatabase();
    const QString readOnly = db ? db->WhyReadOnly() : QString();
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

void CMainFrame::OnCommand(int id)
{
    // Prints and exports list the selected posts when several are, else those the quick filter shows.
    const bool lists = id == ID_PRINT_CURRENT || id == ID_PRINT_ALL || id == ID_PRINT_XSL || id == ID_EXPORT_HTML
        || id == ID_EXPORT_XML || id == ID_EXPORT_CSV || id == ID_EXPORT_TELLICO;
    QVector<qint32> chosen;
    m_doc.SetOutputItems(lists && m_pList->OutputItems(chosen), chosen);
    switch (id) {
    case ID_FILE_NEW:
    case ID_FILE_OPEN:
        // A failed open leaves no catalog open; its panes must not stay on screen either.
        if ((id == ID_FILE_NEW ? m_doc.NewDatabase() : m_doc.OpenCatalogDialog()) || !m_doc.GetDatabase())
            OnCatalogChanged();
        break;
    case ID_COMPACT_DATABASE: OnCompactDatabase(); break;
    case ID_CATALOG_PASSWORD:
        if (PasswordQuestions::ChangeCatalogPassword(m_doc, this) && !m_doc.GetDatabase())
            OnCatalogChanged();
        break;
    case ID_APP_EXIT: close(); break;
    case ID_NEW_POST: m_pList->OnNewItem(); break;
    case ID_EDIT_POST: m_pList->OnEditItem(); break;
    case ID_DUPLICATE_POST: m_pList->OnDuplicateItem(); break;
    case ID_DELETE_POST: m_pList->OnDeleteItem(); break;
    case ID_FIND_RELEASE: Q_EMIT findReleaseRequested(); break;
    case ID_UNDO_DELETE: m_pList->OnUndoDelete(); break;
    case ID_SEARCH:
        if (CSearchDlg::SearchDocument(m_doc, this))
            m_pList->OnRefresh();
        break;
    case ID_SHOW_ALL:
        m_doc.SetFilter(ItemFilter());
        m_pList->OnRefresh();
        break;
    case ID_STATISTICS: ShowStatistics(m_doc, *this); break;
    case ID_PREFERENCES:
        if (CPreferencesDlg(m_doc.Settings(), this).exec() == QDialog::Accepted)
            BroadcastSettingsChanged();
        break;
    case ID_TIP_OF_THE_DAY: CTipDlg(m_doc.Settings(), this).exec(); break;
    case ID_APP_ABOUT: CAboutDlg(m_doc.Settings(), this).exec(); break;
    case ID_EMAIL_SUPPORT: OpenSupportMail(m_doc.Settings(), this); break;
    case ID_VISIT_WEBSITE: OpenWebsite(m_doc.Settings(), this); break;
    case ID_HELP_CONTENTS: CHelpWindow::ShowContents(this); break;
    case ID_PRINT_CURRENT:
        // Several selected posts print as the print template lays them out.
        if (m_pList->SelectedItems().size() > 1)
            CXslPrintDlg(m_doc, this).exec();
        else
            m_pDetail->OnPrintItem();
        break;
    case ID_PREVIEW_CURRENT: m_pDetail->OnPreviewItem(); break;
    case ID_PRINT_ALL:
    case ID_EXPORT_HTML:
        m_pList->StoreLayout();
        CListOutputDlg(m_doc, id == ID_PRINT_ALL ? CListOutputDlg::PrintMode : CListOutputDlg::ExportMode, this)
            .exec();
        break;
    case ID_PRINT_XSL: CXslPrintDlg(m_doc, this).exec(); break;
    case ID_CDROM_DRIVES: ShowCdDrives(this, m_doc.Settings(), CdDriveList()); break;
    case ID_EXPORT_XML: RunXmlExport(m_doc, this); break;
    case ID_EXPORT_CSV:
        m_pList->StoreLayout();
        CListOutputDlg(m_doc, CListOutputDlg::CsvMode, this).exec();
        break;
    case ID_IMPORT_CSV:
    case ID_IMPORT_COLLECTION:
    case ID_IMPORT_FOLDER: {
        // An import is one command for Undo: every post it added.
        CRowsRecorder recorder(m_doc.GetDatabase(), {}, true);
        const auto import = [this, id] {
            if (id == ID_IMPORT_FOLDER)
                return RunFolderImportCommand(m_doc, this);
            return id == ID_IMPORT_CSV ? RunCsvImportCommand(m_doc, this) : RunCollectionImportCommand(m_doc, this);
        };
        if (RunRecorded(m_doc, recorder, import,
                        [](int count) { return PostsCommandName(QStringLiteral("Import"), count); }))
            RefreshAll();
        break;
    }
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
        if (RunUndoCommand(m_doc, id == ID_EDIT_REDO, this))
            RefreshAll();
        break;
    case ID_QUICK_FILTER:
        m_pQuickFilter->setFocus(Qt::ShortcutFocusReason);
        m_pQuickFilter->selectAll();
        break;
    case ID_SELECT_ALL: m_pList->OnSelectAll(); break;
    case ID_FOLDER_COUNTS:
        m_doc.Settings().SetShowFolderCounts(!m_doc.Settings().ShowFolderCounts());
        m_pTree->OnRefresh();
        break;
    case ID_CHANGE_SELECTED:
        if (!m_doc.IsRecycleBin() && ChangeSelectedPosts(m_doc, m_pList->SelectedItems(), this))
            RefreshAll();
        break;
    case ID_EXPORT_TELLICO: RunTellicoExport(m_doc, this); break;
    case ID_NEXT_PANE: MoveFocusBetweenPanes(1); break;
    case ID_PREV_PANE: MoveFocusBetweenPanes(-1); break;
    default:
        if (FolderKindOfCommand(id) != -1)
            OnFolderCommand(FolderKindOfCommand(id));
        else if (const ListDescription *list = ListDescriptions::ForCommand(id)) {
            CRowsRecorder recorder(m_doc.GetDatabase(), {WholeTable(*list->table)}, false);
            if (RunRecorded(m_doc, recorder, [&] { return CListManagerDlg::ManageList(m_doc, id, this, recorder); },
                            [list](int) { return QStringLiteral("Change %1").arg(list->Title()); }))
                RefreshAll();
        }
        break;
    }
    m_doc.SetOutputItems(false, {});
    // A command may have found the catalog damaged, or closed it.
    UpdateCommandState();
}

void CMainFrame::OnFolderCommand(int kind)
{
    // Only the tree changes; the list keeps its folder until the user picks another.
    CCollectionDoc::SetTreeGrouping(kind);
    m_pTree->OnRefresh();
}

void CMainFrame::OnCompactDatabase()
{
    if (!m_doc.GetDatabase())
        return;
    // Compaction blocks the window for its duration; say so where the user looks.
    statusBar()->showMessage(QStringLiteral("Compacting the database..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    repaint();
    m_doc.CompactDatabase();
    QApplication::restoreOverrideCursor();
    statusBar()->clearMessage();
    m_pHealthWatch->Watch(m_doc.GetDatabase());
}

void CMainFrame::MoveFocusBetweenPanes(int step)
{
    const QList<QWidget *> panes{m_pTree, &m_pList->List(), m_pDetail};
    int current = 0;
    for (int i = 0; i < panes.size(); ++i) {
        if (QWidget *focus = QApplication::focusWidget();
            focus && (focus == panes.at(i) || panes.at(i)->isAncestorOf(focus)))
            current = i;
    }
    const int next = (current + step + int(panes.size())) % int(panes.size());
    panes.at(next)->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void CMainFrame::RestorePlacement()
{
    const CSettings::WindowPos pos = m_doc.Settings().WindowPlacement();
    if (pos.left == 0 && pos.top == 0 && pos.right == 0 && pos.bottom == 0) {
        const QRect screen = QGuiApplication::primaryScreen()
            ? QGuiApplication::primaryScreen()->geometry()
            : QRect(0, 0, 800, 600);
        const bool small = screen.width() == 800 && screen.height() == 600;
        setGeometry(small ? 0 : (screen.width() - 800) / 2, small ? 0 : (screen.height() - 570) / 2,
                    800, 570);
    } else {
        setGeometry(FitOntoScreen(QRect(pos.left, pos.top, pos.right - pos.left, pos.bottom - pos.top)));
    }
    m_nTreeWidth = qMax(10, pos.treeWidth);
    m_wndSplitter->setSizes({m_nTreeWidth, qMax(10, width() - m_nTreeWidth)});
    m_bSplitterCreated = true;
}

void CMainFrame::SavePlacement()
{
    // A minimised window keeps the placement saved last time.
    if (isMinimized())
        return;
    const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    CSettings::WindowPos pos;
    pos.left = normal.left();
    pos.top = normal.top();
    pos.right = normal.left() + normal.width();
    pos.bottom = normal.top() + normal.height();
    pos.cmd = isMaximized() ? 3 : 1;
    const QList<int> sizes = m_wndSplitter->sizes();
    pos.treeWidth = !sizes.isEmpty() && sizes.constFirst() > 0 ? sizes.constFirst() : m_nTreeWidth;
    m_doc.Settings().SetWindowPlacement(pos);
}

void CMainFrame::ShowWithPlacement()
{
    if (m_doc.Settings().WindowPlacement().cmd == 3)
        showMaximized();
    else
        show();
}

void CMainFrame::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    UpdateCommandState();
    // The list shows the whole collection each time the window is shown. Listing a large
    // catalog takes a while, so the window comes up at once with the list marked as loading,
    // and the list fills once the window is on screen.
    if (m_bFillPending)
        return;
    m_bFillPending = true;
    m_nExposeWaits = 0;
    m_pReady->setText(QStringLiteral("Loading..."));
    QTimer::singleShot(0, this, &CMainFrame::FillListWhenShown);
}

void CMainFrame::FillListWhenShown()
{
    // The window system shows the window a moment after show(); the fill blocks until the
    // rows are in, so it waits for that (a little while at most).
    QWindow *window = windowHandle();
    if (isVisible() && window && !window->isExposed() && ++m_nExposeWaits < 50) {
        QTimer::singleShot(10, this, &CMainFrame::FillListWhenShown);
        return;
    }
    m_bFillPending = false;
    if (isVisible()) {
        repaint(); // the frame, the tree and "Loading..." are drawn before the fill starts
        m_pTree->OnSelectFolder(FOLDER_ALL);
    }
    m_pReady->setText(QStringLiteral("Ready"));
}

void CMainFrame::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (!m_bSplitterCreated)
        return;
    // The list and the detail pane share the height equally after every resize.
    const int half = qMax(10, m_wndSplitter2->height() / 2);
    m_wndSplitter2->setSizes({half, half});
}
