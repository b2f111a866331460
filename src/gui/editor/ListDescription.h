#pragma once

#include "storage/Lookups.h"

#include <QString>

// What a Lists command hands the list manager: the lookup list and the caption. The values are
// referred to by the `music` column of the same name as the list's id column. The commands'
// menu texts, prompts and tool tips live with the frame's other commands.
struct ListDescription
{
    int commandId;
    const char *title;
    const LookupTable *table;

    QString Title() const { return QLatin1String(title); }
    QString OwningTable() const { return QStringLiteral("music"); }
    QString OwningColumn() const { return table->IdColumn(); }
};

namespace ListDescriptions {

// The list a Lists command opens, or null for any other command.
const ListDescription *ForCommand(int commandId);

} // namespace ListDescriptions
