/*
 * Builds the filter, order and recycle flag of a listing from command-line options.
 * ParseScopeOptions takes the options from the front one at a time, offers each to TakeScopeOption
 * and then to the command's own handler, and finally has CheckListScope test the names. Syntax
 * errors come back as false, unknown columns or orders as true with a message, so callers must
 * look at both.
 */
#include "ListScope.h"

#include "settings/Settings.h"
#include "storage/ItemColumns.h"

ListScope DefaultListScope()
{
    ListScope scope;
    scope.order = CSettings().OrderBy();
    return scope;
}

ScopeOption TakeScopeOption(const QString &option, QStringList &args, ListScope &scope)
{
    if (option == QLatin1String("--recycle")) {
        scope.recycle = true;
        return ScopeOption::Taken;
    }
    if (option == QLatin1String("--or")) {
        // There is one join for the whole filter, so --or affects all patterns, wherever it stands
        // among them.
        scope.filter.join = FilterJoin::Or;
        return ScopeOption::Taken;
    }
    const bool isOrder = option == QLatin1String("--order");
    const bool isPattern = option == QLatin1String("--where") || option == QLatin1String("--contains");
    if (!isOrder && !isPattern)
        return ScopeOption::NotMine;
    if (args.isEmpty())
        return ScopeOption::Bad;
    const QString value = args.takeFirst();
    if (isOrder) {
        scope.order = value;
        return ScopeOption::Taken;
    }
    const qsizetype equals = value.indexOf(QLatin1Char('='));
    // Refuses a missing '=' and an empty field name. The value starts after the first '=' and may
    // contain more of them.
    if (equals <= 0)
        return ScopeOption::Bad;
    const MatchMode mode = option == QLatin1String("--where") ? MatchMode::Equals : MatchMode::Contains;
    scope.filter.patterns.append(FilterPattern{value.left(equals), value.mid(equals + 1), mode});
    return ScopeOption::Taken;
}

QString CheckListScope(const ListScope &scope)
{
    for (const FilterPattern &pattern : scope.filter.patterns) {
        if (!ItemColumns::Find(pattern.column))
            return QStringLiteral("unknown column: %1").arg(pattern.column);
    }
    QString orderSql;
    if (!ItemColumns::OrderToSql(scope.order, &orderSql))
        return QStringLiteral("bad order: %1").arg(scope.order);
    return QString();
}

bool ParseScopeOptions(QStringList args, ListScope &scope, QString *error,
                       const std::function<bool(const QString &, QStringList &)> &ownOption)
{
    // Works on its own copy of the arguments. Each handler must remove its option's value, or the
    // next round would take that value for an option.
    while (!args.isEmpty()) {
        const QString option = args.takeFirst();
        const ScopeOption taken = TakeScopeOption(option, args, scope);
        // ownOption is asked only about options the scope does not know, so a command cannot
        // redefine --order or --where.
        if (taken == ScopeOption::Bad || (taken == ScopeOption::NotMine && !ownOption(option, args)))
            return false;
    }
    *error = CheckListScope(scope);
    return true;
}

bool TakeOptionValue(QStringList &args, QString &value)
{
    if (args.isEmpty())
        return false;
    value = args.takeFirst();
    return true;
}
