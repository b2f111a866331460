#include "storage/ItemFilter.h"

#include "storage/ItemColumns.h"

#include <QStringList>

ItemFilter ItemFilter::ForFolder(const QString &column, qint32 id)
{
    ItemFilter filter;
    filter.hasFolder = true;
    filter.folder.column = column;
    filter.folder.id = id;
    return filter;
}

ItemFilter ItemFilter::OnlyItems(const QVector<qint32> &only) const
{
    ItemFilter filter = *this;
    filter.hasIds = true;
    filter.ids = only;
    return filter;
}

namespace {

QString Quoted(const QString &value)
{
    QString text = value;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString PatternText(const FilterPattern &pattern)
{
    const ItemColumn *column = ItemColumns::Find(pattern.column);
    const bool quoted = !column || column->kind == FieldKind::Text || column->kind == FieldKind::Date;
    const QString value = quoted ? Quoted(pattern.value) : pattern.value;
    const QString op = pattern.mode == MatchMode::Contains ? QStringLiteral(" contains ") : QStringLiteral(" = ");
    return pattern.column + op + value;
}

} // namespace

QString ItemFilter::DisplayText() const
{
    QStringList parts;
    for (const FilterPattern &pattern : patterns)
        parts << PatternText(pattern);
    QString text = parts.join(join == FilterJoin::Or ? QStringLiteral(" OR ") : QStringLiteral(" AND "));
    if (hasIds) {
        const QString idsText = QStringLiteral("%1 chosen posts").arg(ids.size());
        text = text.isEmpty() ? idsText : idsText + QStringLiteral(" AND (") + text + QLatin1Char(')');
    }
    if (hasFolder) {
        const QString folderText = folder.column + QStringLiteral(" = ") + QString::number(folder.id);
        text = text.isEmpty() ? folderText : folderText + QStringLiteral(" AND (") + text + QLatin1Char(')');
    }
    return text;
}
