// The list's columns and their order: built from the document's column table and kept there,
// shown or hidden by command, sorted from the header.
#include "TopView.h"

#include "ColumnFitter.h"
#include "ItemListCtrl.h"
#include "ItemListModel.h"
#include "SortHeaderCtrl.h"
#include "document/CollectionDoc.h"

#include <QSignalBlocker>

// Creates one list column for each shown entry of the column table, then applies width, sort mark
// and position. It leaves the rows alone, so a refill has to follow.
void CTopView::BuildColumns()
{
    const ColumnTable &table = m_doc.GetColumnTable();
    QVector<ColumnInfo> infos;
    QStringList titles;
    QVector<bool> stored;
    // Maps a table index to its list column, since hidden entries take no column: with entries
    // shown, hidden, shown it holds 0, -1, 1.
    QVector<int> columnOfEntry(table.Count(), -1);
    for (int i = 0; i < table.Count(); ++i) {
        const ColumnEntry &entry = table.At(i);
        if (!entry.shown)
            continue;
        columnOfEntry[i] = int(infos.size());
        infos << ColumnInfo::FromEntry(entry);
        titles << entry.title;
        stored << entry.widthStored;
    }
    // The titles come first because they give the header its sections; the resizing and moving
    // below need those to exist.
    m_model->SetColumns(titles);
    CSortHeaderCtrl &header = m_list->Header();
    header.SetColumnInfos(infos);
    // If the sort field is hidden this stays -1, but m_strSortField is kept, so the arrow returns
    // with the column.
    header.m_nSortColumn = -1;
    for (int i = 0; i < infos.size(); ++i) {
        header.resizeSection(i, int(infos.at(i).width));
        if (infos.at(i).field == m_strSortField)
            header.m_nSortColumn = i;
    }
    // Fills the positions from left to right; a later move only shifts sections at or right of p,
    // so earlier ones stay put. For display order 2, 0, 1 the first move puts column 2 in front
    // and the others already fit. The list must name shown entries only, as a hidden one maps to
    // -1.
    const QVector<int> display = table.DisplayOrder();
    for (int p = 0; p < display.size(); ++p)
        header.moveSection(header.visualIndex(columnOfEntry.at(display.at(p))), p);
    m_pFitter->SetStoredColumns(stored);
}

void CTopView::StoreLayout()
{
    CSortHeaderCtrl &header = m_list->Header();
    ColumnTable &table = m_doc.GetColumnTable();
    for (int i = 0; i < header.ColumnInfoCount() && i < header.count(); ++i) {
        const int index = table.IndexOfMask(header.GetItemData(i)->Mask());
        if (index < 0)
            continue;
        // This is the column standing at position i, not the position of column i. If A, B, C is
        // dragged to C, A, B, the entries of A, B, C get 2, 0, 1.
        table.At(index).order = quint32(header.logicalIndex(i));
        table.At(index).width = quint32(header.sectionSize(i));
        table.At(index).widthStored = m_pFitter->IsStored(i);
    }
}

// Once the infos are empty StoreLayout has nothing to loop over, so a layout worth keeping must be
// stored before this call.
void CTopView::RemoveColumns()
{
    m_list->Header().SetColumnInfos({});
    m_model->SetColumns({});
}

// Sorts by the column and, for ties, by its neighbour in logical order: the next column, or the
// previous one for the last. With three columns a, b, c, an ascending sort on c gives "c ASC, b
// ASC". A column without info clears both the order and the sort field.
void CTopView::OnSortColumn(int column)
{
    CSortHeaderCtrl &header = m_list->Header();
    const int count = header.ColumnInfoCount();
    const QString word = header.m_bNextDescending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    QString order;
    const ColumnInfo *info = header.GetItemData(column);
    m_strSortField = info ? info->field : QString();
    if (info) {
        // A single column has no neighbour; the index below would become -1.
        if (count == 1) {
            order = info->field + QLatin1Char(' ') + word;
        } else if (const ColumnInfo *next =
                       header.GetItemData(column == count - 1 ? column - 1 : column + 1)) {
            order = QStringLiteral("%1 %2, %3 %2").arg(info->field, word, next->field);
        }
    }
    m_doc.SetOrderBy(order);
    // The arrow gets the opposite flag, the one for the sort after this. The document's order is
    // set before OnRefresh because the refill reads it.
    header.SetSortImage(column, !header.m_bNextDescending);
    OnRefresh();
}

void CTopView::SortAtHeaderPoint(int nextDescending)
{
    CSortHeaderCtrl &header = m_list->Header();
    header.m_bNextDescending = nextDescending;
    // A point beyond the last column gives -1, and then nothing is sorted.
    const int column = header.logicalIndexAt(m_list->m_ptHeader);
    if (column >= 0)
        OnSortColumn(column);
}

void CTopView::OnSortAscending()
{
    SortAtHeaderPoint(0);
}

void CTopView::OnSortDescending()
{
    SortAtHeaderPoint(1);
}

void CTopView::OnColumnCommand(int commandId)
{
    ColumnTable &table = m_doc.GetColumnTable();
    for (int i = 0; i < table.Count(); ++i) {
        if (int(table.At(i).commandId) != commandId)
            continue;
        // BuildColumns takes widths and positions from the table, so changes made by dragging
        // would be lost if they were not stored first.
        StoreLayout();
        table.ToggleShown(i);
        const KeptSelection kept = KeepSelection(); // the columns go, and the rows with them
        {
            const QSignalBlocker quiet(m_list); // the refresh below tells the detail pane
            RemoveColumns();
            BuildColumns();
        }
        CSortHeaderCtrl &header = m_list->Header();
        header.SetSortImage(header.m_nSortColumn, header.m_bNextDescending);
        // OnRefresh would capture the selection only now, with the rows already gone; the one kept
        // above is passed instead.
        Refill(kept);
        return;
    }
}
