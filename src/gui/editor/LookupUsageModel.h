/*
 * Declares a flat table model that owns the list manager's rows and hands them to a view.
 */
#pragma once

#include "storage/Lookups.h"

#include <QAbstractTableModel>
#include <QVector>

// The list manager's rows: Name, Used and ID of every active value, in the order given.
class CLookupUsageModel final : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The order is the column order on screen; ColumnCount comes last so that it equals 3.
    enum Column { ColumnName, ColumnUsed, ColumnId, ColumnCount };

    explicit CLookupUsageModel(QObject *parent = nullptr);

    void SetRows(QVector<LookupUsage> rows);
    // The reference holds until SetRows or RemoveRow is called; row must be in range.
    const LookupUsage &Row(int row) const { return m_rows.at(row); }
    void RemoveRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QVector<LookupUsage> m_rows;
};
