/*
 * Turns a list widget's own signals into two signals that carry a row, and keeps each row's data
 * in the item itself, so that it travels along when the row moves.
 */
#include "CheckListCtrl.h"

CCheckListCtrl::CCheckListCtrl(QWidget *parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        // The current row is -1 when there is none; owners hear of real rows only.
        if (row >= 0)
            Q_EMIT selChanged(row);
    });
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &, const QList<int> &roles) {
                // dataChanged also reports other changes, such as text, so the role decides.
                if (roles.contains(Qt::CheckStateRole))
                    Q_EMIT checkToggled(topLeft.row());
            });
}

void CCheckListCtrl::AddRow(const QString &text, bool checked, const QVariant &rowData)
{
    auto *row = new QListWidgetItem(text);
    row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    row->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    row->setData(Qt::UserRole, rowData);
    addItem(row); // marked before it joins the list, so filling is no toggle
}

bool CCheckListCtrl::IsChecked(int row) const
{
    const QListWidgetItem *found = item(row);
    return found && found->checkState() == Qt::Checked;
}

QVariant CCheckListCtrl::RowData(int row) const
{
    const QListWidgetItem *found = item(row);
    return found ? found->data(Qt::UserRole) : QVariant();
}

bool CCheckListCtrl::MoveRow(int row, int step)
{
    const int target = row + step;
    if (row < 0 || row >= count() || target < 0 || target >= count())
        return false;
    // takeItem hands over the item without deleting it. The target counts in the shortened list,
    // so moving row 2 by +1 inserts at 3 without a correction.
    QListWidgetItem *moved = takeItem(row);
    insertItem(target, moved);
    setCurrentRow(target);
    scrollToItem(moved);
    return true;
}
