#include "MainToolBar.h"

#include "TextToolBar.h"
#include "assist/CommandIcons.h"

#include <QAction>
#include <QMenu>

namespace {

// A drop-down entry with a text of its own that runs one of the frame's commands and follows
// its enabled state. The shortcut is shown in the text only, so it is not registered twice.
QAction *AddProxy(QMenu *menu, const QString &text, QAction *target)
{
    QAction *proxy = menu->addAction(text);
    proxy->setEnabled(target->isEnabled());
    proxy->setStatusTip(target->statusTip());
    QObject::connect(proxy, &QAction::triggered, target, &QAction::trigger);
    QObject::connect(target, &QAction::changed, proxy, [proxy, target] { proxy->setEnabled(target->isEnabled()); });
    return proxy;
}

QAction *MakeToolCommand(CTextToolBar &toolbar, const QString &text, const QString &prompt, CommandIcon icon,
                         QAction *runs)
{
    auto *action = new QAction(GetCommandIcon(icon), text, &toolbar);
    action->setToolTip(prompt);
    action->setStatusTip(prompt);
    if (runs)
        QObject::connect(action, &QAction::triggered, runs, &QAction::trigger);
    return action;
}

QMenu *MakeMenu(CTextToolBar &toolbar, const QList<QAction *> &items)
{
    auto *menu = new QMenu(&toolbar);
    menu->addActions(items);
    return menu;
}

} // namespace

void BuildMainToolBar(CTextToolBar &toolbar, const MainToolBarCommands &commands)
{
    commands.newPost->setIcon(GetCommandIcon(CommandIcon::NewPost));
    commands.editPost->setIcon(GetCommandIcon(CommandIcon::EditPost));
    commands.deletePost->setIcon(GetCommandIcon(CommandIcon::DeletePost));
    for (QAction *print : {commands.printCurrent, commands.printAll, commands.printXsl})
        print->setIcon(GetCommandIcon(CommandIcon::Print));
    commands.search->setIcon(GetCommandIcon(CommandIcon::Search));
    for (QAction *list : commands.lists)
        list->setIcon(GetCommandIcon(CommandIcon::ListItem));

    QAction *lists = MakeToolCommand(toolbar, QStringLiteral("Lists"), QStringLiteral("Manage lists"),
                                     CommandIcon::Lists, commands.lists.value(0));
    QAction *folders = MakeToolCommand(toolbar, QStringLiteral("Folders"), QStringLiteral("Change view"),
                                       CommandIcon::Folders, commands.folders.value(0));

    toolbar.LoadToolBar({commands.newPost, commands.editPost, commands.deletePost, nullptr, commands.printCurrent,
                         nullptr, commands.search, nullptr, lists, folders});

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
