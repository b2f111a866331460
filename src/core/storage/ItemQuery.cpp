/*
 * Turns an ItemFilter and a sort order into one SELECT with placeholders, runs it and hands the
 * rows to a sink as text. FillRecordList calls BuildItemQuery, which has FilterToSql produce the
 * condition and its values together: each placeholder's value is appended in the same step, so the
 * order in the text and the order of binding agree. Names that end up in the SQL text are first
 * looked up among the known columns and dimensions, and an unknown one stops the query before it
 * is prepared.
 */
#include "storage/DatabaseEx.h"
#include "storage/IdSet.h"
#include "storage/ItemGroups.h"

#include "storage/MusicItem.h"

#include <QStringList>
#include <vector>

namespace {

// The bound form of a pattern's value for a column of this kind. A value that does not fit the
// kind stays text, so it simply matches nothing.
QVariant BoundValue(const QString &text, FieldKind kind)
{
    // Numbers and yes/no words are trimmed before they are read: " 1999 " binds as the integer
    // 1999, while "abc" or an empty value stays text.
    bool ok = false;
    switch (kind) {
    case FieldKind::Integer: {
        const qlonglong number = text.trimmed().toLongLong(&ok);
        return ok ? QVariant(number) : QVariant(text);
    }
    case FieldKind::Real: {
        const double number = text.trimmed().toDouble(&ok);
        return ok ? QVariant(number) : QVariant(text);
    }
    case FieldKind::Boolean: {
        const QString word = text.trimmed().toUpper();
        if (word == QLatin1String("TRUE") || word == QLatin1String("YES") || word == QLatin1String("1"))
            return QVariant(qlonglong(1));
        if (word == QLatin1String("FALSE") || word == QLatin1String("NO") || word == QLatin1String("0"))
            return QVariant(qlonglong(0));
        return QVariant(text);
    }
    // Bound exactly as given, surrounding spaces included.
    case FieldKind::Text:
    case FieldKind::Date:
        break;
    }
    return QVariant(text);
}

// Gives an empty sql for an empty filter. On false, values may already hold entries, so the caller
// must discard both outputs.
bool FilterToSql(const ItemFilter &filter, QString *sql, QVector<QVariant> *values)
{
    QStringList conditions;
    if (filter.hasFolder) {
        if (!ItemColumns::IsFolderColumn(filter.folder.column))
            return false;
        conditions << filter.folder.column + QStringLiteral(" = ?");
        values->append(QVariant(qlonglong(filter.folder.id)));
    }
    // The whole list travels as one blob in one placeholder, so the SQL text stays the same
    // however many posts are given.
    if (filter.hasIds) {
        conditions << QStringLiteral("calyx_in_ids(music.music_id, ?)");
        values->append(QVariant(IdSet::ToBlob(filter.ids)));
    }
    QStringList patterns;
    for (const FilterPattern &pattern : filter.patterns) {
        const ItemColumn *column = ItemColumns::Find(pattern.column);
        if (!column)
            return false;
        const QString expression = QLatin1String(column->expression);
        if (pattern.mode == MatchMode::Contains) {
            patterns << QStringLiteral("calyx_contains(%1, ?)").arg(expression);
            values->append(QVariant(pattern.value));
        } else {
            patterns << expression + QStringLiteral(" = ?");
            values->append(BoundValue(pattern.value, column->kind));
        }
    }
    if (!patterns.isEmpty()) {
        const QString joined = patterns.join(filter.join == FilterJoin::Or ? QStringLiteral(" OR ")
                                                                           : QStringLiteral(" AND "));
        // AND binds tighter than OR, so beside another condition the patterns need their own
        // parentheses: folder = ? AND (a = ? OR b = ?). Without them a post outside the folder
        // would pass on b alone.
        const bool alone = conditions.isEmpty() && filter.groups.isEmpty();
        conditions << (alone ? joined : QLatin1Char('(') + joined + QLatin1Char(')'));
    }
    for (const GroupCondition &group : filter.groups) {
        const GroupDimensionInfo *info = ItemGroups::Find(group.dimension);
        if (!info)
            return false;
        const QString key = ItemGroups::KeySql(info->dimension);
        QStringList matches;
        // IS treats two nulls as equal and yields 0 or 1, never null. A null key therefore finds
        // the posts without the field, and NOT keeps them: excluding the decade 1970 still lists
        // posts with no year. With = both comparisons would be null and drop those posts.
        for (const QVariant &value : group.keys) {
            matches << key + QStringLiteral(" IS ?");
            values->append(value);
        }
        // With exclude this becomes NOT (0), which lets every post through.
        if (matches.isEmpty())
            matches << QStringLiteral("0"); // no key: no post is in the group
        const QString any = QLatin1Char('(') + matches.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        conditions << (group.exclude ? QStringLiteral("NOT ") + any : any);
    }
    *sql = conditions.join(QStringLiteral(" AND "));
    return true;
}

} // namespace

// query is written only after both the filter and the order are accepted, so on false it keeps its
// old content. base must end where a WHERE clause can follow.
bool CDatabaseEx::BuildItemQuery(ItemQuery &query, const QString &base, const QString &order, bool deleted,
                                 const ItemFilter &filter)
{
    QString filterSql;
    QVector<QVariant> values;
    QString orderSql;
    if (!FilterToSql(filter, &filterSql, &values) || !ItemColumns::OrderToSql(order, &orderSql))
        return false;
    QString sql = base + QStringLiteral(" WHERE deleted = ") + (deleted ? QLatin1Char('1') : QLatin1Char('0'));
    // The parentheses keep an OR in the filter from escaping the deleted test: deleted = 0 AND a
    // OR b would also list deleted posts that match b.
    if (!filterSql.isEmpty())
        sql += QStringLiteral(" AND (") + filterSql + QLatin1Char(')');
    if (!orderSql.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orderSql;
    query.sql = sql;
    query.values = values;
    return true;
}

bool CDatabaseEx::FillRecordList(CDatabase *db, IRowSink &sink, const QString &base, const QString &idColumn,
                                 const QString &order, bool deleted, const ItemFilter &filter,
                                 const QStringList &resultColumns)
{
    if (!db)
        return false;
    ItemQuery query;
    if (!BuildItemQuery(query, base, order, deleted, filter)) {
        CALYX_REPORT_DAO_ERROR(QStringLiteral("The sort order or the filter names an unknown column."));
        return false;
    }
    CStatement stmt = db->Prepare(query.sql);
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    // Placeholders count from 1, the values from 0.
    for (int i = 0; i < query.values.size(); ++i)
        stmt.BindValue(i + 1, query.values.at(i));

    // Every column is resolved before BeginRows, so an unknown name returns false with the sink
    // untouched.
    const int idIndex = stmt.ColumnIndex(idColumn);
    if (idIndex < 0) {
        CALYX_REPORT_DAO_ERROR(QStringLiteral("Unknown result column: %1").arg(idColumn));
        return false;
    }
    std::vector<int> indexes;
    std::vector<FieldKind> kinds;
    // The position within resultColumns, not within the statement; -1 when the year is not among
    // them.
    const int yearResult = int(resultColumns.indexOf(QStringLiteral("year")));
    for (const QString &name : resultColumns) {
        const int index = stmt.ColumnIndex(name);
        if (index < 0) {
            CALYX_REPORT_DAO_ERROR(QStringLiteral("Unknown result column: %1").arg(name));
            return false;
        }
        indexes.push_back(index);
        kinds.push_back(KindOfDeclType(stmt.ColumnDeclType(index)));
    }
    const int count = int(indexes.size());
    std::vector<QString> cells(static_cast<size_t>(count));
    sink.BeginRows(count);
    while (stmt.Next()) {
        for (int i = 0; i < count; ++i)
            cells[size_t(i)] = ColumnToText(stmt, indexes[size_t(i)], kinds[size_t(i)]);
        // A year that is not set shows as nothing, as a date that is not set does.
        if (yearResult >= 0 && stmt.ColumnInt(indexes[size_t(yearResult)]) == kYearNotSet)
            cells[size_t(yearResult)].clear();
        // The cells are overwritten by the next row, so the pointer is good only during this call.
        sink.AddRow(qint32(stmt.ColumnInt(idIndex)), cells.data(), count);
    }
    // An engine error also ends the loop, so the sink gets its EndRows either way and only the
    // return value tells whether the rows are complete.
    sink.EndRows();
    if (stmt.Failed()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    return true;
}
