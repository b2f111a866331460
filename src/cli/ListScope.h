#pragma once

#include "storage/ItemFilter.h"

#include <QString>
#include <QStringList>
#include <functional>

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

// The options of a listing command: the list's scope plus the command's own ones, which
// ownOption takes (returning false for an option it does not know). False for an option nobody
// knows or one without its value; error then receives CheckListScope's message.
bool ParseScopeOptions(QStringList args, ListScope &scope, QString *error,
                       const std::function<bool(const QString &, QStringList &)> &ownOption);
// Takes an option's value from args; false when there is none.
bool TakeOptionValue(QStringList &args, QString &value);
