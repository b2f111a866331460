#pragma once

#include "storage/FolderKind.h"

#include <QTreeWidget>

class CCollectionDoc;
class QMenu;

// The folder tree: the whole collection, one node per active value of the grouping, and the
// recycle bin. Tells the item list when the user picks a node; never queries items itself.
class CLeftView final : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CLeftView(CCollectionDoc &doc, QWidget *parent = nullptr);

    // The data of a node; null for none.
    static const FolderData *NodeData(const QTreeWidgetItem *node);
    // Opened by a right click, Shift+F10 or the Menu key; the main window's, so its commands run there.
    void SetContextMenu(QMenu *menu) { m_pContextMenu = menu; }

public Q_SLOTS:
    // Rebuilds every node for the current grouping; no node is selected afterwards.
    void OnRefresh();
    // Selects the first node of that kind (level by level), then announces the kind with no
    // folder data, found or not.
    void OnSelectFolder(int kind);
    // Re-reads "TreeBkColor" and "TreeTextColor".
    void OnSettingsChanged();

Q_SIGNALS:
    // folder is valid while the node exists; null when the program chose the kind.
    void folderSelected(int kind, const FolderData *folder);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void OnCurrentItemChanged(QTreeWidgetItem *current);

    CCollectionDoc &m_doc;
    QMenu *m_pContextMenu = nullptr;
    bool m_bProgramChange = false;
};
