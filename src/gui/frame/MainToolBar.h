#pragma once

#include <QList>

#include <functional>

class CSettings;
class CTextToolBar;
class QAction;
class QMainWindow;

// The frame's commands that the main toolbar carries. lists holds the sixteen list commands
// (the artist list first), folders the five grouping commands (Artists first).
struct MainToolBarCommands
{
    QAction *newPost = nullptr;
    QAction *editPost = nullptr;
    QAction *deletePost = nullptr;
    QAction *printCurrent = nullptr;
    QAction *printAll = nullptr;
    QAction *printXsl = nullptr;
    QAction *search = nullptr;
    QList<QAction *> lists;
    QList<QAction *> folders;
};

// Fills the toolbar with New, Edit, Delete, Print, Search, Lists and Folders, their drop-downs
// and labels, and applies the stored label mode. The buttons show the commands' icons. The Lists and Folders buttons are
// commands of the toolbar's own that run the first list and the first grouping.
void BuildMainToolBar(CTextToolBar &toolbar, const MainToolBarCommands &commands);

// The frame's toolbar, made from its commands by id (Commands.h) and added to the frame's top.
CTextToolBar *CreateMainToolBar(QMainWindow &frame, CSettings &settings, const std::function<QAction *(int)> &action);
