#pragma once

#include "stats/CollectionStats.h"

// The groups a chart shows, made from a dimension's groups, and the list's filter to one of them.
namespace ChartGroups {

enum class Measure { Posts, Value };

// The count largest groups by the measure and, when more remain, one "Others" group that adds
// them up (marked by others).
QVector<StatGroup> Largest(QVector<StatGroup> groups, int count, Measure measure);
// In key order (decades, years), the posts without the field last.
QVector<StatGroup> InKeyOrder(QVector<StatGroup> groups);

// The filter condition for the chart's group at index: its key, or for "Others" every key but
// those of the chart's other groups.
GroupCondition ConditionFor(GroupDimension dimension, const QVector<StatGroup> &chart, int index);

QString OthersName();

} // namespace ChartGroups
