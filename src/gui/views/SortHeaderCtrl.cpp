/*
 * Keeps a ColumnInfo per column beside the header's sections and shows the sort arrow. The infos
 * are indexed by logical column, so dragging a section does not disturb them.
 */
#include "SortHeaderCtrl.h"

CSortHeaderCtrl::CSortHeaderCtrl(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setSortIndicatorShown(true);
    setSortIndicator(-1, Qt::AscendingOrder);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setStretchLastSection(false);
}

bool CSortHeaderCtrl::SetItemData(int column, const ColumnInfo &info)
{
    if (column < 0 || column >= m_infos.size())
        return false;
    m_infos[column] = info;
    return true;
}

// The pointer leads into m_infos and is valid until the infos are replaced.
const ColumnInfo *CSortHeaderCtrl::GetItemData(int column) const
{
    if (column < 0 || column >= m_infos.size())
        return nullptr;
    return &m_infos[column];
}

// The column is stored even when it lies outside the sections, as -1 does; the arrow is then
// hidden, while the flag is kept for the next sort.
int CSortHeaderCtrl::SetSortImage(int column, int nextDescending)
{
    const int previous = m_nSortColumn;
    m_nSortColumn = column;
    m_bNextDescending = nextDescending;
    // A set flag means the column is sorted ascending now.
    const bool shown = column >= 0 && column < count();
    setSortIndicator(shown ? column : -1,
                     nextDescending ? Qt::AscendingOrder : Qt::DescendingOrder);
    return previous;
}
