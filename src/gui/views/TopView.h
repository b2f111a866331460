#pragma once

#include "storage/FolderKind.h"

#include <QVector>
#include <QWidget>
#include <vector>

class CCollectionDoc;
class CColumnFitter;
class CColumnsMenu;
class CItemListCtrl;
class CItemListModel;
class CQuickFilterRunner;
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
    // The current post (the one the pane shows and Enter edits), −1 for none.
    qint32 SelectedItem() const;
    // Every selected post, in list order.
    QVector<qint32> SelectedItems() const;
    // The posts the output commands act on: the selected ones when several are, else those the
    // quick filter shows; false (ids empty) for the whole list.
    bool OutputItems(QVector<qint32> &ids) const;
    // The words the list is filtered by, empty for none.
    QString QuickFilterText() const { return m_strQuickFilter; }
    bool IsQuickFilterBusy() const;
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
    void OnDuplicateItem();
    void OnDeleteItem();
    void OnUndoDelete();
    void OnSortColumn(int column);
    void OnSortAscending();
    void OnSortDescending();
    void OnColumnCommand(int commandId);
    void OnListContextMenu(const QPoint &globalPos, bool inHeader);
    // Shows only the posts with every word of text; an empty text shows them all.
    void OnQuickFilter(const QString &text);
    void OnSelectAll();
    // Another catalog (or none) is open: what the quick filter knew is dropped.
    void OnCatalogChanged();
    // Re-reads the list styles of the "General" settings.
    void OnSettingsChanged();

Q_SIGNALS:
    void selChanged(qint32 musicId);
    void displayedCountChanged(qint64 count);
    void totalCountChanged(qint64 count);
    void selectedCountChanged(int count);
    // The quick filter could not read the catalog.
    void quickFilterFailed(const QString &message);
    // The item dialog's requests, only for an item outside the recycle bin.
    void editItemRequested(qint32 musicId);
    void newItemRequested();
    void duplicateItemRequested(qint32 musicId);

private:
    // The selected posts and the current one, kept by post across a refill of the list.
    struct KeptSelection
    {
        QVector<qint32> selected;
        qint32 current = -1;
        int currentRow = -1;
    };
    KeptSelection KeepSelection() const;
    // Selects the kept posts that are still listed; when the current one is gone, the row where
    // it was (or the last one). Tells nobody.
    void RestoreSelection(const KeptSelection &kept);
    void Refill(const KeptSelection &kept);
    void ShowQuickFilterRows(const std::vector<int> &rows);
    std::vector<int> SelectedRows() const;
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
    CQuickFilterRunner *m_pQuickFilter;
    CColumnFitter *m_pFitter;
    QString m_strQuickFilter;
};
