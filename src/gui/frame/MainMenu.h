#pragma once

#include <QHash>
#include <QObject>

class CColumnsMenu;
class ColumnTable;
class QAction;
class QMainWindow;
class QMenu;

// The main window's commands as actions (text, accelerator, status prompt, tool tip) and the
// menus built from them: the menu bar and the list's context menus.
class CMainMenu final : public QObject
{
    Q_OBJECT

public:
    CMainMenu(QMainWindow &frame, const ColumnTable &columns);

    QAction *Action(int id) const { return m_actions.value(id); }
    CColumnsMenu *ColumnsMenu() const { return m_pColumnsMenu; }
    QMenu *ListMenu() const { return m_pListMenu; }
    QMenu *RecycleBinMenu() const { return m_pRecycleBinMenu; }
    QMenu *RecordMenu() const { return m_pRecordMenu; }
    QMenu *FoldersMenu() const { return m_pFoldersMenu; }

Q_SIGNALS:
    // A fixed command (not a column toggle) was chosen.
    void command(int id);

private:
    void CreateActions(QMainWindow &frame);
    void BuildMenuBar(QMainWindow &frame);
    void AddActions(QMenu *menu, std::initializer_list<int> ids);
    QAction *FindAction(QObject *parent);

    QHash<int, QAction *> m_actions;
    CColumnsMenu *m_pColumnsMenu;
    QMenu *m_pListMenu = nullptr;
    QMenu *m_pRecycleBinMenu = nullptr;
    QMenu *m_pRecordMenu = nullptr;
    QMenu *m_pFoldersMenu = nullptr;
};
