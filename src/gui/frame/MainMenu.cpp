/*
 * Turns the command table into one action per command and hangs those same actions in the menu bar
 * and in two context menus. Whether a command is picked from a menu or by its shortcut, its action
 * emits command(id), which is the single way out of this class. Because the menus share the
 * actions, a change of an action's text, check mark or enabled state shows in each menu that holds
 * it. The menus find their actions by id in m_actions, so that table has to be filled first.
 */
#include "MainMenu.h"

#include "Commands.h"
#include "assist/CommandIcons.h"
#include "views/ColumnsMenu.h"

#include <QActionGroup>
#include <QMainWindow>
#include <QMenuBar>

// The columns menu is made in the initialiser list because BuildMenuBar hangs it under View.
// CreateActions must run before BuildMenuBar: with m_actions still empty, each lookup would give a
// null action.
CMainMenu::CMainMenu(QMainWindow &frame, const ColumnTable &columns)
    : QObject(&frame), m_pColumnsMenu(new CColumnsMenu(columns, &frame))
{
    CreateActions(frame);
    BuildMenuBar(frame);
}

void CMainMenu::CreateActions(QMainWindow &frame)
{
    int count = 0;
    const CommandSpec *commands = Commands(&count);
    // A QActionGroup is exclusive by default, so checking one folder command unchecks the one
    // before it.
    auto *folders = new QActionGroup(this);
    for (int i = 0; i < count; ++i) {
        const CommandSpec &entry = commands[i];
        auto *action = new QAction(IconForCommand(entry.id), QLatin1String(entry.text), &frame);
        action->setData(entry.id);
        // An empty string in the table means no shortcut. The first character is read directly, so
        // the entry must not be null; the same goes for the tip below.
        if (*entry.shortcut) {
            QList<QKeySequence> keys{QKeySequence(QLatin1String(entry.shortcut))};
            if (entry.id == ID_EDIT_POST)
                keys << QKeySequence(Qt::Key_Enter); // the keypad's Enter too
            action->setShortcuts(keys);
        }
        action->setStatusTip(QLatin1String(entry.prompt));
        if (*entry.tip)
            action->setToolTip(QLatin1String(entry.tip));
        action->setEnabled(entry.available);
        action->setCheckable(entry.id == ID_FOLDER_COUNTS);
        // A folder kind of -1 means the command does not choose a grouping and stays out of the
        // exclusive group.
        if (FolderKindOfCommand(entry.id) != -1) {
            action->setCheckable(true);
            folders->addAction(action);
        }
        // Accelerators work whichever pane has the focus.
        frame.addAction(action);
        // The id is captured by value, since entry is gone once the loop moves on.
        connect(action, &QAction::triggered, this, [this, id = entry.id] { Q_EMIT command(id); });
        m_actions.insert(entry.id, action);
    }
}

// An id of 0 stands for a separator: {ID_FILE_NEW, ID_FILE_OPEN, 0} gives two items and then a
// line. Any other id must be a key of m_actions, as value() returns null for an unknown one.
void CMainMenu::AddActions(QMenu *menu, std::initializer_list<int> ids)
{
    for (const int id : ids) {
        if (id == 0)
            menu->addSeparator();
        else
            menu->addAction(m_actions.value(id));
    }
}

// The list's menu names the search "Find". The key is only shown after the tab: a second
// Ctrl+F shortcut would make the key ambiguous.
QAction *CMainMenu::FindAction(QObject *parent)
{
    QAction *search = m_actions.value(ID_SEARCH);
    auto *find = new QAction(search->icon(), QStringLiteral("&Find\tCtrl+F"), parent);
    find->setStatusTip(search->statusTip());
    find->setEnabled(search->isEnabled());
    // Find is a second action, so it has to follow the enabled state of Search by itself. With
    // find as the context object, the connection ends when find is destroyed.
    connect(search, &QAction::changed, find, [search, find] { find->setEnabled(search->isEnabled()); });
    // Triggering goes through the Search action, so choosing Find emits command(ID_SEARCH) just as
    // Search does.
    connect(find, &QAction::triggered, search, &QAction::trigger);
    return find;
}

void CMainMenu::BuildMenuBar(QMainWindow &frame)
{
    QMenuBar *bar = frame.menuBar();

    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    AddActions(file, {ID_FILE_NEW, ID_FILE_OPEN, 0});
    AddActions(file->addMenu(QStringLiteral("&Print")),
               {ID_PRINT_CURRENT, ID_PRINT_ALL, ID_PRINT_XSL});
    AddActions(file->addMenu(QStringLiteral("Print Pre&view")), {ID_PREVIEW_CURRENT});
    AddActions(file, {0, ID_COMPACT_DATABASE, ID_CATALOG_PASSWORD});
    AddActions(file->addMenu(QStringLiteral("&Import")), {ID_IMPORT_CSV, ID_IMPORT_COLLECTION, ID_IMPORT_FOLDER});
    AddActions(file->addMenu(QStringLiteral("&Export as")), {ID_EXPORT_HTML, ID_EXPORT_XML, ID_EXPORT_CSV, ID_EXPORT_TELLICO});
    AddActions(file, {0, ID_APP_EXIT});

    AddActions(bar->addMenu(QStringLiteral("&Edit")), {ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_SEARCH, ID_QUICK_FILTER, 0, ID_SELECT_ALL, ID_CHANGE_SELECTED, ID_DUPLICATE_POST});

    m_pRecordMenu = bar->addMenu(QStringLiteral("&Record"));
    AddActions(m_pRecordMenu, {ID_NEW_POST, ID_EDIT_POST, ID_DELETE_POST, 0, ID_FIND_RELEASE});

    QMenu *lists = bar->addMenu(QStringLiteral("&Lists"));
    int count = 0;
    const int *listIds = ListCommandIds(&count);
    for (int i = 0; i < count; ++i)
        lists->addAction(m_actions.value(listIds[i]));

    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    AddActions(view, {ID_PREFERENCES, 0, ID_CDROM_DRIVES, 0});
    view->addMenu(m_pColumnsMenu);
    m_pFoldersMenu = view->addMenu(QStringLiteral("&Folders"));
    // This call overwrites count, which until here held the number of list commands.
    const int *folderIds = FolderCommandIds(&count);
    for (int i = 0; i < count; ++i)
        m_pFoldersMenu->addAction(m_actions.value(folderIds[i]));
    AddActions(m_pFoldersMenu, {0, ID_FOLDER_COUNTS});
    AddActions(view, {ID_SHOW_ALL, 0, ID_STATISTICS});

    AddActions(bar->addMenu(QStringLiteral("&Internet")), {ID_EMAIL_SUPPORT, ID_VISIT_WEBSITE});
    AddActions(bar->addMenu(QStringLiteral("&Help")),
               {ID_HELP_CONTENTS, 0, ID_TIP_OF_THE_DAY, ID_APP_ABOUT});

    // The context menus are not part of the bar; the frame owns them and callers get them through
    // ListMenu() and RecycleBinMenu().
    m_pListMenu = new QMenu(&frame);
    AddActions(m_pListMenu, {ID_NEW_POST, ID_EDIT_POST, ID_DELETE_POST, 0});
    m_pListMenu->addAction(FindAction(m_pListMenu));
    m_pRecycleBinMenu = new QMenu(&frame);
    AddActions(m_pRecycleBinMenu, {ID_UNDO_DELETE});
}
