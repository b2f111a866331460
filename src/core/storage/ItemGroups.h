#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

struct LookupTable;

// The ways the statistics group posts. Each has a key, an SQL expression over the item query's
// columns: the posts of one group share it, and it is NULL for a post without the field. A group
// query and the list's filter to one group use the same key, so a chart's bar and the list it
// filters to always hold the same posts.
enum class GroupDimension { Genre, MediaType, Decade, Country, Label, Location, Condition, YearBought };

struct GroupDimensionInfo
{
    GroupDimension dimension;
    const char *name;   // the command line's and the filter's name: "genre", "year-bought"
    const char *column; // the result column of the item query the key is made of
    const char *title;  // as the user reads it: "Genre"
    // The lookup list whose name is the key (its id is the post's column of the same name), or
    // null for a key of the post's own columns.
    const LookupTable *lookup;
};

namespace ItemGroups {

// The dimension with this name, or null.
const GroupDimensionInfo *Find(const QString &name);
const GroupDimensionInfo &Info(GroupDimension dimension);
// Every dimension's name, in table order (for usage lines).
QStringList Names();

// The key's SQL. A lookup's name compares case-insensitively, an empty name is no name; the
// decade is the year rounded down to ten, none for a year that is not set (1900, or 0 when the
// field was left empty); the year bought is the purchase date's year, none for the zero date or
// a date whose year was not given (1900).
QString KeySql(GroupDimension dimension);

// The key as the user reads it: "Rock", "1970s", "2020"; "(none)" for a null key.
QString KeyName(GroupDimension dimension, const QVariant &key);
QString NoneName();

} // namespace ItemGroups
