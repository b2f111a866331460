/*
 * Serves the item list's rows to the view from one text buffer, finding each cell by stored end
 * offsets. A fill runs BeginRows, AddRow and EndRows inside a single model reset, and the model
 * reports no rows until the fill ends. A filter swaps only the vector of shown positions, so a row
 * number from the view goes through FilledRow before it reaches the stored data.
 */
#include "ItemListModel.h"

#include <QColor>

CItemListModel::CItemListModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void CItemListModel::SetColumns(const QStringList &titles)
{
    beginResetModel();
    m_titles = titles;
    m_text.clear();
    m_cellEnds.clear();
    m_ids.clear();
    m_shown.clear();
    m_bShowingSome = false;
    endResetModel();
}

void CItemListModel::Clear()
{
    // Passes the titles to themselves; QStringList's self-assignment keeps them, so only the rows
    // go.
    SetColumns(m_titles);
}

qint32 CItemListModel::ItemId(int row) const
{
    return row >= 0 && row < ShownCount() ? m_ids[FilledRow(row)] : -1;
}

void CItemListModel::ShowOnly(std::vector<int> rows)
{
    beginResetModel();
    // Each position must be a valid index into m_ids, since FilledRow uses it unchecked. An empty
    // vector means no rows are shown, hence the separate flag.
    m_shown = std::move(rows);
    m_bShowingSome = true;
    endResetModel();
}

void CItemListModel::ShowAll()
{
    if (!m_bShowingSome)
        return;
    beginResetModel();
    m_shown.clear();
    m_bShowingSome = false;
    endResetModel();
}

QString CItemListModel::CellText(int row, int column) const
{
    const int columns = int(m_titles.size());
    if (row < 0 || row >= ShownCount() || column < 0 || column >= columns)
        return QString();
    // With 3 columns, filled row 2, column 1 is cell 7: its text runs from m_cellEnds[6] up to
    // m_cellEnds[7]. Cell 0 has no predecessor and starts at 0.
    const size_t cell = FilledRow(row) * size_t(columns) + size_t(column);
    const quint32 start = cell == 0 ? 0 : m_cellEnds[cell - 1];
    return QString(m_text.constData() + start, qsizetype(m_cellEnds[cell] - start));
}

size_t CItemListModel::MemoryBytes() const
{
    return size_t(m_text.capacity()) * sizeof(QChar) + m_cellEnds.capacity() * sizeof(quint32)
        + m_ids.capacity() * sizeof(qint32) + m_shown.capacity() * sizeof(int);
}

int CItemListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() || m_bFilling ? 0 : ShownCount();
}

int CItemListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_titles.size());
}

QVariant CItemListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return CellText(index.row(), index.column());
    case Qt::BackgroundRole:
        // Every other row shaded, so long rows stay easy to follow.
        return index.row() % 2 == 0 ? QColor(255, 255, 255) : QColor(245, 245, 245);
    default:
        return QVariant();
    }
}

QVariant CItemListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The title as a tool tip too, for a column narrower than its title.
    if (orientation == Qt::Horizontal && (role == Qt::DisplayRole || role == Qt::ToolTipRole) && section >= 0
        && section < m_titles.size())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void CItemListModel::BeginRows(int /*columnCount*/)
{
    // The view opens the fill itself so that a failed query still leaves an empty list;
    // the fill's own call then only starts over.
    if (!m_bFilling)
        beginResetModel();
    m_bFilling = true;
    m_text.clear();
    m_cellEnds.clear();
    m_ids.clear();
    m_shown.clear();
    m_bShowingSome = false;
}

void CItemListModel::AddRow(qint32 id, const QString *cells, int count)
{
    const int columns = int(m_titles.size());
    for (int c = 0; c < columns; ++c) {
        if (c < count)
            m_text.append(cells[c]);
        // An end is stored even for a missing cell, so every row takes exactly one entry per
        // title. The first row "ab", "", "c" gives 2, 2, 3.
        m_cellEnds.push_back(quint32(m_text.size()));
    }
    m_ids.push_back(id);
}

void CItemListModel::EndRows()
{
    if (!m_bFilling)
        return;
    // Must be cleared before endResetModel(), because the view then asks for rowCount() and would
    // still get 0.
    m_bFilling = false;
    // Give back the growth slack of a large fill.
    m_text.squeeze();
    m_cellEnds.shrink_to_fit();
    m_ids.shrink_to_fit();
    endResetModel();
}
