#pragma once

#include "storage/FolderKind.h"

#include <QWidget>

class CCollectionDoc;
class CColumnsMenu;
class CItemListCtrl;
class CItemListModel;
class QLabel;
class QMenu;

// The item list pane: a caption band over the list of the current folder's items. Keeps the
// document's folder, filter and order, runs the query on every change, reports the counts and
// the selected item, and deletes and restores items.
class CTopView final : public QWidget
{
    Q_OBJECT

public:
    explicit CTopView(CCollectionDoc &doc, QWidget *parent = nullptr);
    ~CTopView() override;

    CItemListCtrl &List() { return *m_list; }
    CItemListModel &Model() { return *m_model; }
    QString Caption() const;
    // The item of the selected row, −1 for none.
    qint32 SelectedItem() const;
    // The menus the list shows outside its header; their commands run through the frame.
    void SetContextMenus(QMenu *listMenu, QMenu *recycleBinMenu);
    // Copies the list's current column order and widths into the document's column table.
    void StoreLayout();

public Q_SLOTS:
    void OnFolderSelected(int kind, const FolderData *folder);
    void OnRefresh();
    void OnSelChanged();
    void OnEditItem();
    void OnNewItem();
    void OnDeleteItem();
    void OnUndoDelete();
    void OnSortColumn(int column);
    void OnSortAscending();
    void OnSortDescending();
    void OnColumnCommand(int commandId);
    void OnListContextMenu(const QPoint &globalPos, bool inHeader);
    // Re-reads the list styles of the "General" settings.
    void OnSettingsChanged();

Q_SIGNALS:
    void selChanged(qint32 musicId);
    void displayedCountChanged(qint64 count);
    void totalCountChanged(qint64 count);
    // The item dialog's requests, only for an item outside the recycle bin.
    void editItemRequested(qint32 musicId);
    void newItemRequested();

private:
    void BuildColumns();
    void RemoveColumns();
    int SelectedRow() const;
    void SortAtHeaderPoint(int nextDescending);

    CCollectionDoc &m_doc;
    QLabel *m_caption;
    CItemListCtrl *m_list;
    CItemListModel *m_model;
    QMenu *m_pHeaderMenu;
    CColumnsMenu *m_pColumnsMenu;
    QMenu *m_pListMenu = nullptr;
    QMenu *m_pRecycleBinMenu = nullptr;
    QString m_strSortField; // the field of the column that shows the arrow
};
