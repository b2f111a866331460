/*
 * Builds the SELECT, FROM and ORDER BY parts of the item query from one static table of result
 * columns. Names from outside are looked up in that table, and only its own expressions and joins
 * go into the SQL, so an unknown name ends in an empty string, null or false. Select and From walk
 * the table with a predicate that says which columns are wanted, which keeps the column list and
 * the joins in step. A new result column needs just a row in the table.
 */
#include "storage/ItemColumns.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// The result columns of the item query, under the names its SELECT gives them.
const ItemColumn kColumns[] = {
    {"music_id", "music.music_id", FieldKind::Integer},
    {"number", "music.number", FieldKind::Integer},
    {"artist_name", "a.artist_name", FieldKind::Text,
     "LEFT JOIN music_artists AS a ON music.artist_id = a.artist_id"},
    {"title", "music.title", FieldKind::Text},
    {"type_name", "type.type_name", FieldKind::Text,
     "LEFT JOIN music_types AS type ON music.type_id = type.type_id"},
    {"year", "music.year", FieldKind::Integer},
    {"length", "music.length", FieldKind::Text},
    {"cat_name", "c.cat_name", FieldKind::Text,
     "LEFT JOIN music_categories AS c ON music.cat_id = c.cat_id"},
    {"subcat_name", "subcat.subcat_name", FieldKind::Text,
     "LEFT JOIN music_subcategories AS subcat ON music.subcat_id = subcat.subcat_id"},
    {"value", "music.value", FieldKind::Real},
    {"person_name", "p.person_name", FieldKind::Text,
     "LEFT JOIN persons AS p ON music.person_id = p.person_id"},
    {"purchasedfrom_name", "pf.purchasedfrom_name", FieldKind::Text,
     "LEFT JOIN purchasedfrom AS pf ON music.purchasedfrom_id = pf.purchasedfrom_id"},
    {"purchasedate", "music.purchasedate", FieldKind::Date},
    {"frontimage", "music.frontimage", FieldKind::Text},
    {"backimage", "music.backimage", FieldKind::Text},
    {"contents", "music.contents", FieldKind::Text},
    {"notes", "music.notes", FieldKind::Text},
    {"loandate", "music.loandate", FieldKind::Date},
    {"returndate", "music.returndate", FieldKind::Date},
    {"location_name", "music_locations.location_name", FieldKind::Text,
     "LEFT JOIN music_locations ON music.location_id = music_locations.location_id"},
    {"grade", "music.grade", FieldKind::Integer},
    {"incollection", "music.incollection", FieldKind::Boolean},
    {"condition_name", "conditions.condition_name", FieldKind::Text,
     "LEFT JOIN conditions ON music.condition_id = conditions.condition_id"},
    {"purchaseprice", "music.purchaseprice", FieldKind::Real},
    {"language_name", "languages.language_name", FieldKind::Text,
     "LEFT JOIN languages ON music.language_id = languages.language_id"},
    {"country_name", "countries.country_name", FieldKind::Text,
     "LEFT JOIN countries ON music.country_id = countries.country_id"},
    {"url", "music.url", FieldKind::Text},
    {"label_name", "music_labels.label_name", FieldKind::Text,
     "LEFT JOIN music_labels ON music.label_id = music_labels.label_id"},
    {"labelnumber", "music.labelnumber", FieldKind::Text},
    {"studio_name", "music_studios.studio_name", FieldKind::Text,
     "LEFT JOIN music_studios ON music.studio_id = music_studios.studio_id"},
    {"producer_name", "music_producers.producer_name", FieldKind::Text,
     "LEFT JOIN music_producers ON music.producer_id = music_producers.producer_id"},
    {"ad", "music.ad", FieldKind::Integer},
    {"engineer_name", "music_engineers.engineer_name", FieldKind::Text,
     "LEFT JOIN music_engineers ON music.engineer_id = music_engineers.engineer_id"},
    {"recordingdate", "music.recordingdate", FieldKind::Date},
    {"tourname", "music.tourname", FieldKind::Text},
    {"conductor_name", "music_conductors.conductor_name", FieldKind::Text,
     "LEFT JOIN music_conductors ON music.conductor_id = music_conductors.conductor_id"},
    {"orchestra_name", "music_orchestras.orchestra_name", FieldKind::Text,
     "LEFT JOIN music_orchestras ON music.orchestra_id = music_orchestras.orchestra_id"},
    {"freedbid", "music.freedbid", FieldKind::Text},
    {"barcode", "music.barcode", FieldKind::Text},
    {"mbid", "music.mbid", FieldKind::Text},
};

// Kept apart from the result columns because a folder filters on the id stored in `music`, which
// the item query does not return. The names are qualified, as the joined lookup tables have id
// columns of the same names.
const char *const kFolderColumns[] = {
    "music.artist_id", "music.type_id", "music.cat_id", "music.subcat_id", "music.person_id",
    "music.purchasedfrom_id", "music.location_id", "music.condition_id", "music.language_id",
    "music.country_id", "music.label_id", "music.studio_id", "music.producer_id", "music.engineer_id",
    "music.conductor_id", "music.orchestra_id",
};

// " FROM music" with the joins the wanted columns need, in table order.
template <typename Wanted>
QString From(const Wanted &wanted)
{
    // The joins are LEFT joins, so a post whose lookup id matches no row still appears, with NULL
    // for the name. Each lookup supplies one column of the table, so no join is added twice.
    QString joins;
    // Wanting title and cat_name gives " FROM music LEFT JOIN music_categories AS c ON
    // music.cat_id = c.cat_id"; title adds no join.
    for (const ItemColumn &column : kColumns) {
        if (wanted(column) && column.join)
            joins += QLatin1Char(' ') + QLatin1String(column.join);
    }
    return QStringLiteral(" FROM music") + joins;
}

// SELECT of the wanted columns (in table order, so equal sets give equal texts for the
// statement cache) FROM music with the joins they need.
template <typename Wanted>
QString Select(const Wanted &wanted)
{
    // The joins are chosen by the same predicate as the expressions, so an expression such as
    // c.cat_name does not appear without the join that defines c.
    QStringList expressions;
    for (const ItemColumn &column : kColumns) {
        if (wanted(column))
            expressions << QLatin1String(column.expression);
    }
    return QStringLiteral("SELECT ") + expressions.join(QStringLiteral(", ")) + From(wanted);
}

// True for an empty list: SelectFor then selects music_id alone, and FromFor gives plain " FROM
// music".
bool AllKnown(const QStringList &names)
{
    for (const QString &name : names) {
        if (!ItemColumns::Find(name))
            return false;
    }
    return true;
}

} // namespace

namespace ItemColumns {

// The predicate accepts each column, so all lookups are joined whether or not the caller reads
// them; SelectFor is the cheaper choice for a few columns.
QString SelectAll()
{
    return Select([](const ItemColumn &) { return true; });
}

QString SelectFor(const QStringList &names)
{
    // Tested beforehand because the predicate below would simply pass over an unknown name and
    // return a query that lacks the column.
    if (!AllKnown(names))
        return QString();
    // The table is walked, not names, so the order of names and repeats in it do not change the
    // text. music_id comes first even when it was not asked for, which lets each row be traced to
    // its post.
    return Select([&names](const ItemColumn &column) {
        return qstrcmp(column.name, "music_id") == 0 || names.contains(QLatin1String(column.name));
    });
}

QString FromFor(const QStringList &names)
{
    if (!AllKnown(names))
        return QString();
    // Unlike SelectFor this does not add music_id; it comes from `music` itself and would need no
    // join.
    return From([&names](const ItemColumn &column) { return names.contains(QLatin1String(column.name)); });
}

// Compares exactly, including case, with the short name: "artist_name" is found, "Artist_Name" and
// "a.artist_name" are not. The pointer leads into the static table and stays valid.
const ItemColumn *Find(const QString &name)
{
    for (const ItemColumn &column : kColumns) {
        if (name == QLatin1String(column.name))
            return &column;
    }
    return nullptr;
}

// Takes the qualified form only, so "music.artist_id" passes and "artist_id" does not.
bool IsFolderColumn(const QString &qualifiedColumn)
{
    for (const char *column : kFolderColumns) {
        if (qualifiedColumn == QLatin1String(column))
            return true;
    }
    return false;
}

// Each term is matched, looked up and rebuilt from the table's expression, so "artist_name, title
// desc" becomes "a.artist_name ASC, music.title DESC". On false, sql is left as it was, but names
// may already hold the columns of the terms before the bad one.
bool OrderToSql(const QString &order, QString *sql, QStringList *names)
{
    // The anchors make the whole term match, so anything after the direction is refused. ASC and
    // DESC match in any case, while the column name must still be spelled as in the table.
    static const QRegularExpression kTerm(QStringLiteral("^\\s*([A-Za-z_]+)(?:\\s+(ASC|DESC))?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList terms;
    if (!order.trimmed().isEmpty()) {
        // Empty parts are kept, so a trailing or doubled comma gives a part that does not match
        // and the whole order is refused.
        const QStringList parts = order.split(QLatin1Char(','));
        for (const QString &part : parts) {
            const QRegularExpressionMatch match = kTerm.match(part);
            const ItemColumn *column = match.hasMatch() ? Find(match.captured(1)) : nullptr;
            if (!column)
                return false;
            // A sort expression such as a.artist_name works only with its join; passing these
            // names to SelectFor or FromFor brings it in.
            if (names)
                names->append(QLatin1String(column->name));
            const QString direction = match.captured(2).toUpper();
            terms << QLatin1String(column->expression) + QLatin1Char(' ')
                    + (direction.isEmpty() ? QStringLiteral("ASC") : direction);
        }
    }
    *sql = terms.join(QStringLiteral(", "));
    return true;
}

} // namespace ItemColumns
