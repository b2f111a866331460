#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <QtGlobal>

// The item list's filter as data, never as SQL: an optional folder condition and a list of
// field/value patterns joined by AND or OR. Column names are checked against the known result
// columns when the query is built; values are always bound.
enum class MatchMode {
    Equals,   // whole value, case-insensitive for every letter
    Contains, // case-insensitive substring
};

enum class FilterJoin { And, Or };

struct FilterPattern
{
    QString column; // a result column of the item query: `artist_name`, `year`, `incollection`
    QString value;  // as the user gave it; "TRUE"/"FALSE" (or Yes/No, 1/0) for yes/no columns
    MatchMode mode = MatchMode::Equals;
};

struct FolderCondition
{
    QString column; // a qualified reference column: `music.artist_id`
    qint32 id = -1;
};

// The posts of chart groups (a bar or slice the user clicked): those whose key in the dimension
// is one of keys (a null key: posts without the field), or with exclude, none of them.
struct GroupCondition
{
    QString dimension; // a grouping's name (storage/ItemGroups.h): "genre", "decade"
    QVector<QVariant> keys;
    bool exclude = false;
};

struct ItemFilter
{
    bool hasFolder = false;
    FolderCondition folder;
    QVector<FilterPattern> patterns;
    FilterJoin join = FilterJoin::And;
    // Each narrows what the folder and the patterns give.
    QVector<GroupCondition> groups;
    // Only these posts (the selected ones), with every other condition.
    bool hasIds = false;
    QVector<qint32> ids;

    static ItemFilter ForFolder(const QString &column, qint32 id);

    bool IsEmpty() const { return !hasFolder && patterns.isEmpty() && groups.isEmpty() && !hasIds; }
    // The result columns the filter compares, which its query must join in.
    QStringList Columns() const;
    // The same filter narrowed to a group; a condition on the same dimension is replaced.
    ItemFilter WithGroup(const GroupCondition &group) const;
    // This filter, and only the given posts.
    ItemFilter OnlyItems(const QVector<qint32> &only) const;
    // The condition as the user reads it: artist_name = "A" OR year = 1999, genre = "Rock".
    // Display only.
    QString DisplayText() const;
};

// A query ready to prepare: SQL text with ? placeholders and the values to bind, in order.
struct ItemQuery
{
    QString sql;
    QVector<QVariant> values;
};
