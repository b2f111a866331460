#pragma once

#include "storage/Lookups.h"

#include <QString>
#include <QVector>

// What a Lists command hands the list manager: the lookup list, the caption, and the menu
// command's texts. The values are referred to by the `music` column of the same name as the
// list's id column.
struct ListDescription
{
    const char *menuText;
    int commandId;
    const char *title;
    const LookupTable *table;
    const char *prompt; // the status-bar prompt and the tool tip, separated by "\n"

    QString MenuText() const { return QLatin1String(menuText); }
    QString Title() const { return QLatin1String(title); }
    QString StatusTip() const;
    QString ToolTip() const;
    QString OwningTable() const { return QStringLiteral("music"); }
    QString OwningColumn() const { return table->IdColumn(); }
};

namespace ListDescriptions {

// The sixteen lists in the order of their commands' ids.
const ListDescription *Begin();
const ListDescription *End();
// The same lists in the Lists menu's order (alphabetical by menu text).
QVector<const ListDescription *> MenuOrder();
// The list of a Lists command, or null.
const ListDescription *ForCommand(int commandId);

} // namespace ListDescriptions
