/*
 * Fetches the actions for the tool bar by command id, then loads the buttons, attaches the
 * drop-downs and sets the labels. Most buttons are the frame's own actions, so they share its
 * enabled state and run the same command. Lists and Folders have no command of their own and get
 * extra actions that trigger the first entry of their group. The frame's actions must exist before
 * the bar is created.
 */
#include "MainToolBar.h"

#include "Commands.h"
#include "TextToolBar.h"
#include "assist/CommandIcons.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace {

// A drop-down entry with a text of its own that runs one of the frame's commands and follows
// its enabled state. The shortcut is shown in the text only, so it is not registered twice.
QAction *AddProxy(QMenu *menu, const QString &text, QAction *target)
{
    QAction *proxy = menu->addAction(text);
    proxy->setEnabled(target->isEnabled());
    proxy->setStatusTip(target->statusTip());
    // Triggering the target sends the choice down the same path as the menu bar entry. A disabled
    // target ignores it.
    QObject::connect(proxy, &QAction::triggered, target, &QAction::trigger);
    QObject::connect(target, &QAction::changed, proxy, [proxy, target] { proxy->setEnabled(target->isEnabled()); });
    return proxy;
}

// With no action to run, the button has icon and texts but does nothing by itself, and it stays
// enabled. This happens when its group is empty, as value(0) of an empty list is null.
QAction *MakeToolCommand(CTextToolBar &toolbar, const QString &text, const QString &prompt, CommandIcon icon,
                         QAction *runs)
{
    auto *action = new QAction(GetCommandIcon(icon), text, &toolbar);
    action->setToolTip(prompt);
    action->setStatusTip(prompt);
    if (runs) {
        action->setEnabled(runs->isEnabled());
        QObject::connect(action, &QAction::triggered, runs, &QAction::trigger);
        QObject::connect(runs, &QAction::changed, action, [action, runs] { action->setEnabled(runs->isEnabled()); });
    }
    return action;
}

// The menu holds the frame's own actions and not copies, so texts, enabled states and check marks
// match the menu bar without further connections.
QMenu *MakeMenu(CTextToolBar &toolbar, const QList<QAction *> &items)
{
    auto *menu = new QMenu(&toolbar);
    menu->addActions(items);
    return menu;
}

} // namespace

void BuildMainToolBar(CTextToolBar &toolbar, const MainToolBarCommands &commands)
{
    QAction *lists = MakeToolCommand(toolbar, QStringLiteral("Lists"), QStringLiteral("Manage lists"),
                                     CommandIcon::Lists, commands.lists.value(0));
    QAction *folders = MakeToolCommand(toolbar, QStringLiteral("Folders"), QStringLiteral("Change view"),
                                       CommandIcon::Folders, commands.folders.value(0));

    toolbar.LoadToolBar({commands.newPost, commands.editPost, commands.deletePost, nullptr, commands.printCurrent,
                         nullptr, commands.search, nullptr, lists, folders});

    // The print entries have texts that differ from the commands' own, so they need proxies,
    // unlike the Lists and Folders menus. AddProxy reads its target at once, so the three print
    // actions must not be null.
    auto *print = new QMenu(&toolbar);
    AddProxy(print, QStringLiteral("&Print Current Post\tCtrl+P"), commands.printCurrent);
    AddProxy(print, QStringLiteral("Print &All Posts\tCtrl+Shift+P"), commands.printAll);
    AddProxy(print, QStringLiteral("Print using XSL"), commands.printXsl);
    toolbar.AddDropDown(commands.printCurrent, print);
    toolbar.AddDropDown(lists, MakeMenu(toolbar, commands.lists));
    toolbar.AddDropDown(folders, MakeMenu(toolbar, commands.folders));

    toolbar.SetButtonLabel(commands.newPost, QStringLiteral("New"), true);
    toolbar.SetButtonLabel(commands.editPost, QStringLiteral("Edit"), false);
    toolbar.SetButtonLabel(commands.deletePost, QStringLiteral("Delete"), false);
    toolbar.SetButtonLabel(commands.printCurrent, QStringLiteral("Print"), false);
    toolbar.SetButtonLabel(commands.search, QStringLiteral("Search"), true);
    toolbar.SetButtonLabel(lists, QStringLiteral("Lists"), false);
    toolbar.SetButtonLabel(folders, QStringLiteral("Folders"), true);
    toolbar.ApplyTextMode();
}

// The callback is used only during this call and is not kept. It has to find an action for each id
// by then, so the menu must already be built. The frame owns the returned tool bar.
CTextToolBar *CreateMainToolBar(QMainWindow &frame, CSettings &settings, const std::function<QAction *(int)> &action)
{
    MainToolBarCommands commands;
    commands.newPost = action(ID_NEW_POST);
    commands.editPost = action(ID_EDIT_POST);
    commands.deletePost = action(ID_DELETE_POST);
    commands.printCurrent = action(ID_PRINT_CURRENT);
    commands.printAll = action(ID_PRINT_ALL);
    commands.printXsl = action(ID_PRINT_XSL);
    commands.search = action(ID_SEARCH);
    int count = 0;
    const int *lists = ListCommandIds(&count);
    // The order of the ids is kept, since the first one becomes the command behind the button
    // itself.
    for (int i = 0; i < count; ++i)
        commands.lists.append(action(lists[i]));
    const int *folders = FolderCommandIds(&count);
    for (int i = 0; i < count; ++i)
        commands.folders.append(action(folders[i]));

    auto *toolbar = new CTextToolBar(settings, &frame);
    frame.addToolBar(Qt::TopToolBarArea, toolbar);
    BuildMainToolBar(*toolbar, commands);
    return toolbar;
}
