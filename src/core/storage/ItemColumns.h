#pragma once

#include <QString>
#include <QStringList>

// How a stored value is rendered and compared.
enum class FieldKind { Text, Integer, Real, Date, Boolean };

// One result column of the item query: the name the list, the search and the sort orders use
// (`artist_name`), the SQL expression behind it (`a.artist_name`), its kind, and for a lookup's
// name the join that brings it in.
struct ItemColumn
{
    const char *name;
    const char *expression;
    FieldKind kind;
    const char *join = nullptr; // null for the columns of `music` itself
};

namespace ItemColumns {

// The result column with this name, or null: the whitelist for every column name that comes from
// settings, the search or the command line before it enters SQL.
const ItemColumn *Find(const QString &name);

// The reference columns of `music` a folder may filter on (`music.artist_id`, ...).
bool IsFolderColumn(const QString &qualifiedColumn);

// Checks an order text such as "artist_name ASC, title DESC" (column names from Find, optional
// ASC/DESC) and gives its SQL form; false for anything else. An empty text gives an empty order.
// names, when given, receives the result columns the order sorts on.
bool OrderToSql(const QString &order, QString *sql, QStringList *names = nullptr);

// The item query without its WHERE: every result column, every lookup joined.
QString SelectAll();
// The same reduced to music_id and the named result columns, joining only the lookups these
// need; the result columns keep their names. Empty when a name is not a result column.
QString SelectFor(const QStringList &names);
// " FROM music" with the joins the named result columns need, for queries of our own over the
// item rows (counts, groups). Empty when a name is not a result column.
QString FromFor(const QStringList &names);

} // namespace ItemColumns
