#pragma once

#include <QMenu>

class ColumnTable;

// One checkable item per column of the column table (title, command id), ticked while the
// column is shown. Used by View › Columns and by the list header's menu.
class CColumnsMenu final : public QMenu
{
    Q_OBJECT

public:
    CColumnsMenu(const ColumnTable &columns, QWidget *parent = nullptr);

    // Re-reads the check marks (done before the menu shows).
    void UpdateChecks();

Q_SIGNALS:
    void columnCommand(int commandId);

private:
    const ColumnTable &m_columns;
};
