/*
 * Builds the items once from the column table and sends each click on as columnCommand with the
 * entry's command id. The ticks are looked up in the table again before the menu shows. The table
 * is held by reference and must outlive the menu.
 */
#include "ColumnsMenu.h"

#include "document/ColumnTable.h"

CColumnsMenu::CColumnsMenu(const ColumnTable &columns, QWidget *parent)
    : QMenu(QStringLiteral("&Columns"), parent), m_columns(columns)
{
    for (const ColumnEntry &entry : m_columns.Entries()) {
        QAction *action = addAction(entry.title);
        action->setCheckable(true);
        action->setData(int(entry.commandId));
        // The triggered signal does not fire on setChecked, so UpdateChecks can set ticks without
        // sending commands.
        connect(action, &QAction::triggered, this,
                [this, id = int(entry.commandId)] { Q_EMIT columnCommand(id); });
    }
    connect(this, &QMenu::aboutToShow, this, &CColumnsMenu::UpdateChecks);
}

void CColumnsMenu::UpdateChecks()
{
    for (QAction *action : actions()) {
        const int id = action->data().toInt();
        // An id that is not in the table leaves its item unticked.
        bool shown = false;
        for (const ColumnEntry &entry : m_columns.Entries()) {
            if (int(entry.commandId) == id) {
                shown = entry.shown != 0;
                break;
            }
        }
        action->setChecked(shown);
    }
}
