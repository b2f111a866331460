#pragma once

#include "storage/ItemFilter.h"

#include <QString>
#include <QStringList>

// Which items a listing command works on, as the item list would show them: the filter, the
// order and the recycle bin. Parsed from --recycle, --or, --order TEXT, --where field=value
// and --contains field=value.
struct ListScope
{
    bool recycle = false;
    QString order;
    ItemFilter filter;
};

// The whole collection in the settings' order.
ListScope DefaultListScope();

enum class ScopeOption { NotMine, Taken, Bad };

// Looks at one option (already taken from args; its value, if any, is taken from args).
ScopeOption TakeScopeOption(const QString &option, QStringList &args, ListScope &scope);

// Empty when every column and the order are known; otherwise the message for the user.
QString CheckListScope(const ListScope &scope);
