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
    // The row that shows this item, −1 when none does.
    int RowOfItem(qint32 id) const;
    // Every filled row's item, shown or not, in list order.
    const std::vector<qint32> &AllItemIds() const { return m_ids; }
    // Shows only these of the filled rows (positions in AllItemIds(), in order), or all of them.
    void ShowOnly(std::vector<int> rows);
    void ShowAll();
    bool IsShowingAll() const { return !m_bShowingSome; }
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
    // The filled row a shown row stands for.
    size_t FilledRow(int row) const { return m_bShowingSome ? size_t(m_shown[size_t(row)]) : size_t(row); }
    int ShownCount() const { return int(m_bShowingSome ? m_shown.size() : m_ids.size()); }

    QStringList m_titles;
    QString m_text;
    std::vector<quint32> m_cellEnds; // rows × columns
    std::vector<qint32> m_ids;
    std::vector<int> m_shown; // while m_bShowingSome
    bool m_bShowingSome = false;
    bool m_bFilling = false;
};
