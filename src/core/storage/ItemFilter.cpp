/*
 * Derives narrower filters from a filter and describes one as text for the user. A filter combines
 * patterns, joined by AND or OR, with an optional folder, an optional set of ids and group
 * conditions, which are joined to the rest by AND. OnlyItems and WithGroup return changed copies
 * and leave the original alone. The text from DisplayText is for reading, not for SQL.
 */
#include "storage/ItemFilter.h"

#include "storage/ItemColumns.h"
#include "storage/ItemGroups.h"

#include <QStringList>
#include <algorithm>

ItemFilter ItemFilter::ForFolder(const QString &column, qint32 id)
{
    ItemFilter filter;
    filter.hasFolder = true;
    filter.folder.column = column;
    filter.folder.id = id;
    return filter;
}

// Replaces an id set already held instead of intersecting with it. hasIds is set for an empty list
// too, so DisplayText then says "0 chosen posts" and does not drop the condition.
ItemFilter ItemFilter::OnlyItems(const QVector<qint32> &only) const
{
    ItemFilter filter = *this;
    filter.hasIds = true;
    filter.ids = only;
    return filter;
}

namespace {

// Doubles the quotes inside the value, so 7" single is shown as "7"" single".
QString Quoted(const QString &value)
{
    QString text = value;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString PatternText(const FilterPattern &pattern)
{
    const ItemColumn *column = ItemColumns::Find(pattern.column);
    // Numbers and yes/no values stand bare, as in grade = 8; a column not found in the table is
    // quoted like text.
    const bool quoted = !column || column->kind == FieldKind::Text || column->kind == FieldKind::Date;
    const QString value = quoted ? Quoted(pattern.value) : pattern.value;
    const QString op = pattern.mode == MatchMode::Contains ? QStringLiteral(" contains ") : QStringLiteral(" = ");
    return pattern.column + op + value;
}

// genre = "Rock", decade = 1970s, genre not in ("Rock", "Pop").
QString GroupText(const GroupCondition &group)
{
    const GroupDimensionInfo *info = ItemGroups::Find(group.dimension);
    QStringList keys;
    for (const QVariant &key : group.keys) {
        // A dimension without an entry has no names for its keys, so they are shown as they are.
        if (!info)
            keys << key.toString();
        else if (key.isNull() || key.typeId() != QMetaType::QString)
            keys << ItemGroups::KeyName(info->dimension, key);
        else
            keys << Quoted(key.toString());
    }
    // An excluded single key keeps the list form, as in genre not in ("Rock").
    if (keys.size() == 1 && !group.exclude)
        return group.dimension + QStringLiteral(" = ") + keys.constFirst();
    const QString op = group.exclude ? QStringLiteral(" not in (") : QStringLiteral(" in (");
    return group.dimension + op + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
}

} // namespace

// The result columns the conditions refer to, patterns first. A column can occur twice, and a
// group with an unknown dimension adds none. The folder and the ids are left out.
QStringList ItemFilter::Columns() const
{
    QStringList columns;
    for (const FilterPattern &pattern : patterns)
        columns << pattern.column;
    for (const GroupCondition &group : groups) {
        if (const GroupDimensionInfo *info = ItemGroups::Find(group.dimension))
            columns << QLatin1String(info->column);
    }
    return columns;
}

ItemFilter ItemFilter::WithGroup(const GroupCondition &group) const
{
    // A filter made this way holds one condition per dimension: narrowing by genre Rock and then
    // by genre Pop leaves only Pop. The other groups keep their order and the new one goes last.
    ItemFilter narrowed = *this;
    narrowed.groups.erase(std::remove_if(narrowed.groups.begin(), narrowed.groups.end(),
                                         [&group](const GroupCondition &held) { return held.dimension == group.dimension; }),
                          narrowed.groups.end());
    narrowed.groups.append(group);
    return narrowed;
}

QString ItemFilter::DisplayText() const
{
    QStringList parts;
    for (const FilterPattern &pattern : patterns)
        parts << PatternText(pattern);
    // The text grows from the inside out: the patterns first, then the ids and the folder each put
    // in front with the text so far in brackets, so an OR between patterns stays together. Folder
    // 5 with two patterns reads music.artist_id = 5 AND (a OR b).
    QString text = parts.join(join == FilterJoin::Or ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
    if (hasIds) {
        const QString idsText = QStringLiteral("%1 chosen posts").arg(ids.size());
        text = text.isEmpty() ? idsText : idsText + QStringLiteral(" AND (") + text + QLatin1Char(')');
    }
    if (hasFolder) {
        const QString folderText = folder.column + QStringLiteral(" = ") + QString::number(folder.id);
        text = text.isEmpty() ? folderText : folderText + QStringLiteral(" AND (") + text + QLatin1Char(')');
    }
    if (groups.isEmpty())
        return text;
    QStringList conditions;
    // The groups are added with AND, so an OR of several patterns needs brackets first. With a
    // folder it already stands in brackets, and a single pattern has no OR to protect.
    if (!text.isEmpty())
        conditions << (patterns.size() > 1 && join == FilterJoin::Or && !hasFolder ? QLatin1Char('(') + text + QLatin1Char(')')
                                                                                   : text);
    for (const GroupCondition &group : groups)
        conditions << GroupText(group);
    return conditions.join(QStringLiteral(" AND "));
}
