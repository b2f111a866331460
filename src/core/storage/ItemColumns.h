#pragma once

#include <QString>

// How a stored value is rendered and compared.
enum class FieldKind { Text, Integer, Real, Date, Boolean };

// One result column of the item query: the name the list, the search and the sort orders use
// (`artist_name`), the SQL expression behind it (`a.artist_name`) and its kind.
struct ItemColumn
{
    const char *name;
    const char *expression;
    FieldKind kind;
};

namespace ItemColumns {

// The result column with this name, or null: the whitelist for every column name that comes from
// settings, the search or the command line before it enters SQL.
const ItemColumn *Find(const QString &name);

// The reference columns of `music` a folder may filter on (`music.artist_id`, ...).
bool IsFolderColumn(const QString &qualifiedColumn);

// Checks an order text such as "artist_name ASC, title DESC" (column names from Find, optional
// ASC/DESC) and gives its SQL form; false for anything else. An empty text gives an empty order.
bool OrderToSql(const QString &order, QString *sql);

} // namespace ItemColumns
