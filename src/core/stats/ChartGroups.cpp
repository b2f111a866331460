/*
 * Shapes tallied groups for a chart and turns one chosen group back into a list filter. The group
 * that Largest appends for the rest has a null key, as posts without the field do, so ConditionFor
 * tells it by its others flag and excludes the keys of the chart's other groups.
 */
#include "stats/ChartGroups.h"

#include <algorithm>

namespace ChartGroups {

QString OthersName()
{
    return QStringLiteral("Others");
}

QVector<StatGroup> Largest(QVector<StatGroup> groups, int count, Measure measure)
{
    // For Posts the incoming order is kept, so the groups must arrive with most posts first; the
    // stable sort leaves equal values in that order.
    if (measure == Measure::Value) {
        std::stable_sort(groups.begin(), groups.end(),
                         [](const StatGroup &a, const StatGroup &b) { return a.valueCents > b.valueCents; });
    }
    if (groups.size() <= count)
        return groups;
    StatGroup others;
    others.name = OthersName();
    others.others = true;
    // With 7 groups and a count of 5, those at 5 and 6 are added up and 6 groups come back.
    for (qsizetype i = count; i < groups.size(); ++i)
        others.Add(groups.at(i));
    groups.resize(count);
    groups << others;
    return groups;
}

QVector<StatGroup> InKeyOrder(QVector<StatGroup> groups)
{
    std::stable_sort(groups.begin(), groups.end(), [](const StatGroup &a, const StatGroup &b) {
        if (a.key.isNull() || b.key.isNull())
            return b.key.isNull() && !a.key.isNull();
        return a.key.toLongLong() < b.key.toLongLong();
    });
    return groups;
}

GroupCondition ConditionFor(GroupDimension dimension, const QVector<StatGroup> &chart, int index)
{
    GroupCondition condition;
    condition.dimension = QLatin1String(ItemGroups::Info(dimension).name);
    const StatGroup &group = chart.at(index);
    if (!group.others) {
        condition.keys << group.key;
        return condition;
    }
    condition.exclude = true;
    for (const StatGroup &other : chart) {
        if (!other.others)
            condition.keys << other.key;
    }
    return condition;
}

} // namespace ChartGroups
