#pragma once

#include "document/ColumnTable.h"

#include <QHeaderView>
#include <QString>
#include <QVector>

// The item list's header: a ColumnInfo per column and the sort arrow. m_bNextDescending is the
// one direction flag shared by all columns: non-zero means the next header sort is descending.
class CSortHeaderCtrl final : public QHeaderView
{
    Q_OBJECT

public:
    explicit CSortHeaderCtrl(QWidget *parent = nullptr);

    bool SetItemData(int column, const ColumnInfo &info);
    const ColumnInfo *GetItemData(int column) const;
    void SetColumnInfos(const QVector<ColumnInfo> &infos) { m_infos = infos; }
    int ColumnInfoCount() const { return int(m_infos.size()); }

    // Moves the arrow to column (−1: none) pointing for the given flag; returns the previous
    // sort column.
    int SetSortImage(int column, int nextDescending);

    int m_nSortColumn = -1;
    int m_bNextDescending = 0;

private:
    QVector<ColumnInfo> m_infos;
};
