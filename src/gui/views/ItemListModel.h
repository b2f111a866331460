#pragma once

#include "storage/RowSink.h"

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <vector>

// The rows of the item list, filled by the record's list fill. Rows are stored compactly: all
// cell texts of all rows in one buffer, the end offset of every cell and the item id of every
// row, so 100,000 rows of a few short columns cost little more than their characters.
class CItemListModel final : public QAbstractTableModel, public IRowSink
{
    Q_OBJECT

public:
    explicit CItemListModel(QObject *parent = nullptr);

    // The column titles; clears the rows.
    void SetColumns(const QStringList &titles);
    void Clear();

    qint32 ItemId(int row) const;
    QString CellText(int row, int column) const;
    // Bytes held for the rows (buffers at their capacity).
    size_t MemoryBytes() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    void BeginRows(int columnCount) override;
    void AddRow(qint32 id, const QString *cells, int count) override;
    void EndRows() override;

private:
    QStringList m_titles;
    QString m_text;
    std::vector<quint32> m_cellEnds; // rows × columns
    std::vector<qint32> m_ids;
    bool m_bFilling = false;
};
