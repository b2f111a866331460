// Which posts of the list are selected, and keeping that selection by post across a refill.
#include "TopView.h"

#include "ItemListCtrl.h"
#include "ItemListModel.h"

#include <QItemSelection>
#include <QSet>
#include <QSignalBlocker>
#include <algorithm>

// Returns the selected rows in ascending order, each once. Ranges come in the order of selecting
// and may cover different columns of one row: ranges 5-6 and 2-3 give 2, 3, 5, 6.
std::vector<int> CTopView::SelectedRows() const
{
    std::vector<int> rows;
    for (const QItemSelectionRange &range : m_list->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int CTopView::SelectedRow() const
{
    // The current row when it is selected, else the first selected one.
    const QModelIndex current = m_list->currentIndex();
    if (current.isValid() && m_list->selectionModel()->isSelected(current))
        return current.row();
    const QModelIndexList selected = m_list->selectionModel()->selectedIndexes();
    // First means first in the selection model's order, which need not be the topmost row.
    return selected.isEmpty() ? -1 : selected.constFirst().row();
}

qint32 CTopView::SelectedItem() const
{
    // With nothing selected the row is -1 and is passed on as it is; the commands compare the
    // resulting id with -1.
    return m_model->ItemId(SelectedRow());
}

QVector<qint32> CTopView::SelectedItems() const
{
    QVector<qint32> ids;
    for (const int row : SelectedRows())
        ids << m_model->ItemId(row);
    return ids;
}

CTopView::KeptSelection CTopView::KeepSelection() const
{
    KeptSelection kept;
    kept.selected = SelectedItems();
    kept.currentRow = SelectedRow();
    kept.current = m_model->ItemId(kept.currentRow);
    return kept;
}

// Finds the kept posts by id in one pass over the rows and selects them as whole-row ranges. An
// empty list, or one without columns, is left alone.
void CTopView::RestoreSelection(const KeptSelection &kept)
{
    const int rows = m_model->rowCount();
    const int lastColumn = m_model->columnCount() - 1;
    if (rows == 0 || lastColumn < 0)
        return;
    const QSet<qint32> wanted(kept.selected.cbegin(), kept.selected.cend());
    QItemSelection selection;
    int currentRow = -1;
    int runStart = -1;
    // Closes the open run of wanted rows, if there is one. With wanted rows 1, 2 and 4 of six, row
    // 3 closes the range 1-2 and row 5 closes 4-4.
    const auto endRun = [&](int lastRow) {
        if (runStart >= 0)
            selection.select(m_model->index(runStart, 0), m_model->index(lastRow, lastColumn));
        runStart = -1;
    };
    for (int row = 0; row < rows; ++row) {
        const qint32 id = m_model->ItemId(row);
        if (id == kept.current)
            currentRow = row;
        if (!wanted.contains(id))
            endRun(row - 1);
        else if (runStart < 0)
            runStart = row;
    }
    // Closes a run that reaches the last row, which no unwanted row has ended.
    endRun(rows - 1);
    if (currentRow < 0) {
        // If the last of ten rows was current and is gone, row 9 becomes 8; with nothing kept, -1
        // becomes 0, the first row. This row then replaces the whole selection, even if other kept
        // posts are still listed.
        currentRow = qBound(0, kept.currentRow, rows - 1);
        selection = QItemSelection(m_model->index(currentRow, 0), m_model->index(currentRow, lastColumn));
    }
    // Only the list's own signals are blocked; the selection model still tells the view what to
    // repaint.
    const QSignalBlocker quiet(m_list);
    const QModelIndex current = m_model->index(currentRow, 0);
    // NoUpdate moves the current row without touching the selection, which the next line replaces
    // as a whole.
    m_list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    m_list->scrollTo(current);
}

bool CTopView::OutputItems(QVector<qint32> &ids) const
{
    const std::vector<int> rows = SelectedRows();
    ids.clear();
    // A single selected row does not count as a choice, since RestoreSelection leaves one selected
    // after a refill of a non-empty list.
    if (rows.size() > 1) {
        for (const int row : rows)
            ids << m_model->ItemId(row);
        return true;
    }
    if (m_model->IsShowingAll())
        return false;
    for (int row = 0; row < m_model->rowCount(); ++row)
        ids << m_model->ItemId(row);
    return true;
}

void CTopView::OnSelectAll()
{
    m_list->selectAll();
}
