#pragma once

#include <QListWidget>

// A list whose rows carry a check mark. A click on the mark (or Space on the current row)
// toggles it; the list tells its owner when a mark changed and when another row became the
// chosen one.
class CCheckListCtrl final : public QListWidget
{
    Q_OBJECT

public:
    explicit CCheckListCtrl(QWidget *parent = nullptr);

    // A row with its text, check mark and data.
    void AddRow(const QString &text, bool checked, const QVariant &rowData);
    bool IsChecked(int row) const;
    QVariant RowData(int row) const;
    // Moves a row by step places (−1 up, +1 down), keeping its text, mark and data; the row
    // stays the chosen one and in view. False when it would leave the list.
    bool MoveRow(int row, int step);

Q_SIGNALS:
    void checkToggled(int row);
    void selChanged(int row);
};
