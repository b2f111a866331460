// The main window's commands: each menu and toolbar command is turned into the work it names.
#include "MainFrame.h"

#include "CatalogHealthWatch.h"
#include "Commands.h"
#include "UndoCommands.h"
#include "assist/AboutDlg.h"
#include "assist/HelpWindow.h"
#include "assist/InternetCommands.h"
#include "assist/PreferencesDlg.h"
#include "assist/TipDlg.h"
#include "cdlookup/CdLookupCommand.h"
#include "cdlookup/CdToc.h"
#include "collection/CollectionCommands.h"
#include "csv/CsvCommands.h"
#include "document/CollectionDoc.h"
#include "editor/ChangeSelectedDlg.h"
#include "editor/ListDescription.h"
#include "editor/ListManagerDlg.h"
#include "musicfolder/FolderImportCommand.h"
#include "output/ListOutputDlg.h"
#include "output/XmlExportCommand.h"
#include "output/XslPrintDlg.h"
#include "password/PasswordQuestions.h"
#include "settings/Settings.h"
#include "stats/StatisticsCommand.h"
#include "undo/RowsStep.h"
#include "views/BottomView.h"
#include "views/ItemListCtrl.h"
#include "views/LeftView.h"
#include "views/QuickFilterEdit.h"
#include "views/SearchDlg.h"
#include "views/TopView.h"

#include <QApplication>
#include <QStatusBar>

// Runs one command in three steps: hand the document the posts to print or export, do the work,
// then clear those posts and update the actions. The cases leave by break and never by return,
// since the last two steps must follow every command. Views are refreshed only when the called
// function reports a change.
void CMainFrame::OnCommand(int id)
{
    // Prints and exports list the selected posts when several are, else those the quick filter shows.
    const bool lists = id == ID_PRINT_CURRENT || id == ID_PRINT_ALL || id == ID_PRINT_XSL || id == ID_EXPORT_HTML
        || id == ID_EXPORT_XML || id == ID_EXPORT_CSV || id == ID_EXPORT_TELLICO;
    QVector<qint32> chosen;
    // For other commands OutputItems is not called, and the document gets false and an empty
    // vector.
    m_doc.SetOutputItems(lists && m_pList->OutputItems(chosen), chosen);
    switch (id) {
    case ID_FILE_NEW:
    // A result of false with a catalog still open leaves the panes as they are. True, or no
    // catalog afterwards, resets them.
    case ID_FILE_OPEN:
        // A failed open leaves no catalog open; its panes must not stay on screen either.
        if ((id == ID_FILE_NEW ? m_doc.NewDatabase() : m_doc.OpenCatalogDialog()) || !m_doc.GetDatabase())
            OnCatalogChanged();
        break;
    case ID_COMPACT_DATABASE: OnCompactDatabase(); break;
    case ID_CATALOG_PASSWORD:
        // The panes are reset only if the catalog is no longer open afterwards; a change that
        // leaves it open needs no refresh.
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
        // A default-built filter replaces the one set by the search. The text in the quick filter
        // box is not cleared here.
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
        // The dialog is given the document and not the list view, so the view's layout has to be
        // stored before it opens.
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
    // The braces are needed: a later case label may not jump past the initialisation of recorder.
    case ID_IMPORT_FOLDER: {
        // An import is one command for Undo: every post it added.
        CRowsRecorder recorder(m_doc.GetDatabase(), {}, true);
        const auto import = [this, id] {
            if (id == ID_IMPORT_FOLDER)
                return RunFolderImportCommand(m_doc, this);
            return id == ID_IMPORT_CSV ? RunCsvImportCommand(m_doc, this) : RunCollectionImportCommand(m_doc, this);
        };
        // The name is made from the number of posts, which is known only after the import has run,
        // so it is passed as a function. A result of false leaves the views alone.
        if (RunRecorded(m_doc, recorder, import,
                        [](int count) { return PostsCommandName(QStringLiteral("Import"), count); }))
            RefreshAll();
        break;
    }
    case ID_EDIT_UNDO:
    case ID_EDIT_REDO:
        // One function serves both directions; the flag is true for redo. The change may concern
        // posts or folders, so list and tree are both read again.
        if (RunUndoCommand(m_doc, id == ID_EDIT_REDO, this))
            RefreshAll();
        break;
    case ID_QUICK_FILTER:
        m_pQuickFilter->setFocus(Qt::ShortcutFocusReason);
        // With the old text selected, typing replaces the filter instead of adding to it.
        m_pQuickFilter->selectAll();
        break;
    case ID_SELECT_ALL: m_pList->OnSelectAll(); break;
    case ID_FOLDER_COUNTS:
        // Flips the stored setting only. The menu's tick is read from that setting when the menu
        // next opens.
        m_doc.Settings().SetShowFolderCounts(!m_doc.Settings().ShowFolderCounts());
        m_pTree->OnRefresh();
        break;
    case ID_CHANGE_SELECTED:
        // The recycle bin is tested first, so no dialog opens there.
        if (!m_doc.IsRecycleBin() && ChangeSelectedPosts(m_doc, m_pList->SelectedItems(), this))
            RefreshAll();
        break;
    case ID_EXPORT_TELLICO: RunTellicoExport(m_doc, this); break;
    case ID_NEXT_PANE: MoveFocusBetweenPanes(1); break;
    case ID_PREV_PANE: MoveFocusBetweenPanes(-1); break;
    default:
        // Ids without a case of their own are tried as a folder grouping, then as a list. For
        // example, 32855 gives FOLDER_COUNTRY and goes to OnFolderCommand, while 32788 gives -1
        // and is looked up among the lists. An id that is neither does nothing.
        if (FolderKindOfCommand(id) != -1)
            OnFolderCommand(FolderKindOfCommand(id));
        else if (const ListDescription *list = ListDescriptions::ForCommand(id)) {
            // The recorder is given the list's whole table before the dialog opens, and the dialog
            // gets the same recorder to work with.
            CRowsRecorder recorder(m_doc.GetDatabase(), {WholeTable(*list->table)}, false);
            if (RunRecorded(m_doc, recorder, [&] { return CListManagerDlg::ManageList(m_doc, id, this, recorder); },
                            [list](int) { return QStringLiteral("Change %1").arg(list->Title()); }))
                RefreshAll();
        }
        break;
    }
    // Withdraws the chosen posts, so that output started later does not reuse this command's
    // selection.
    m_doc.SetOutputItems(false, {});
    // A command may have found the catalog damaged, or closed it.
    UpdateCommandState();
}

// The grouping is a static of CCollectionDoc and not a field of this window. It is set before the
// tree is rebuilt, and the Folders menu reads the same value for its ticks.
void CMainFrame::OnFolderCommand(int kind)
{
    // Only the tree changes; the list keeps its folder until the user picks another.
    CCollectionDoc::SetTreeGrouping(kind);
    m_pTree->OnRefresh();
}

void CMainFrame::OnCompactDatabase()
{
    // Leaves before the message and the wait cursor are set, so there is nothing to undo.
    if (!m_doc.GetDatabase())
        return;
    // Compaction blocks the window for its duration; say so where the user looks.
    statusBar()->showMessage(QStringLiteral("Compacting the database..."));
    // Override cursors form a stack, so this call must be matched by the restore below. A return
    // added between them would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Paints at once; a queued update would wait for the event loop, which does not run during the
    // compaction.
    repaint();
    m_doc.CompactDatabase();
    QApplication::restoreOverrideCursor();
    statusBar()->clearMessage();
    // Asks the document again instead of keeping a pointer from before the compaction, and starts
    // the check on what is open now.
    m_pHealthWatch->Watch(m_doc.GetDatabase());
}

// Moves the focus in a ring: tree, list, detail pane and back to the tree. step is 1 or -1.
void CMainFrame::MoveFocusBetweenPanes(int step)
{
    const QList<QWidget *> panes{m_pTree, &m_pList->List(), m_pDetail};
    // If the focus is in none of the panes, such as in the quick filter box, the tree counts as
    // current: forward goes to the list, backward to the detail pane.
    int current = 0;
    for (int i = 0; i < panes.size(); ++i) {
        // The focus is often on a widget inside a pane, so ancestors count as well as the pane
        // itself.
        if (QWidget *focus = QApplication::focusWidget();
            focus && (focus == panes.at(i) || panes.at(i)->isAncestorOf(focus)))
            current = i;
    }
    // Adding the size keeps the value from going negative, as % in C++ keeps the sign. From the
    // tree backward: (0 - 1 + 3) % 3 = 2, the detail pane; from there forward: (2 + 1 + 3) % 3 =
    // 0.
    const int next = (current + step + int(panes.size())) % int(panes.size());
    panes.at(next)->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}
