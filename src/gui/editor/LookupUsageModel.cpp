/*
 * Serves lookup values with their use counts as a read-only table of text. SetRows swaps the whole
 * content, RemoveRow takes out one row, and both announce the change so that attached views
 * follow.
 */
#include "editor/LookupUsageModel.h"

CLookupUsageModel::CLookupUsageModel(QObject *parent) : QAbstractTableModel(parent) {}

void CLookupUsageModel::SetRows(QVector<LookupUsage> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void CLookupUsageModel::RemoveRow(int row)
{
    // First and last are inclusive, so passing row twice means one row; it must be in range.
    beginRemoveRows(QModelIndex(), row, row);
    m_rows.removeAt(row);
    endRemoveRows();
}

int CLookupUsageModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell, and cells in a flat table have no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CLookupUsageModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CLookupUsageModel::data(const QModelIndex &index, int role) const
{
    // Other roles get an empty value, which leaves alignment and colours to the view's defaults.
    if (!index.isValid() || role != Qt::DisplayRole)
        return QVariant();
    const LookupUsage &row = m_rows.at(index.row());
    switch (index.column()) {
    case ColumnName:
        return row.name;
    case ColumnUsed:
        return QString::number(row.count);
    case ColumnId:
        return QString::number(row.id);
    default:
        return QVariant();
    }
}

QVariant CLookupUsageModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case ColumnName:
        return tr("Name");
    case ColumnUsed:
        return tr("Used");
    case ColumnId:
        return tr("ID");
    default:
        return QVariant();
    }
}
