/*
 * Turns stored values into display text and reads single fields of the current row. A column's
 * declared type is mapped to a FieldKind, and the kind selects the format, both for a QVariant and
 * for a statement column; the two paths share the date and yes/no helpers so that they look alike.
 * The GetField functions find a column by name and return a fallback value instead of failing.
 */
#include "storage/DatabaseEx.h"

#include "storage/CatalogDate.h"

#include <QLocale>

namespace {

// The zero day stands for a date that is not set, which shows as nothing.
QString DayText(const QDate &day)
{
    // A set date follows the default QLocale, so the same day can read differently under another
    // locale.
    return day == CatalogDate::Zero().date() ? QString() : QLocale().toString(day, QLocale::ShortFormat);
}

QString DateText(const QString &stored)
{
    if (stored.isEmpty())
        return QString();
    return DayText(CatalogDate::DayFromStorage(stored));
}

QString YesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

FieldKind CDatabaseEx::KindOfDeclType(const QString &declType)
{
    // The whole type name has to match, in upper or lower case. Anything else, such as "INT",
    // "VARCHAR(50)" or an empty type, is treated as text.
    const QString type = declType.toUpper();
    if (type == QLatin1String("INTEGER"))
        return FieldKind::Integer;
    if (type == QLatin1String("REAL"))
        return FieldKind::Real;
    if (type == QLatin1String("DATETIME"))
        return FieldKind::Date;
    if (type == QLatin1String("BOOLEAN"))
        return FieldKind::Boolean;
    return FieldKind::Text;
}

QString CDatabaseEx::VariantToText(const QVariant &value, FieldKind kind)
{
    if (value.isNull() || !value.isValid())
        return QString();
    switch (kind) {
    case FieldKind::Integer:
        return QString::number(value.toLongLong());
    case FieldKind::Real:
        return QString::number(value.toDouble(), 'f', 2);
    case FieldKind::Date:
        // A date may arrive as a QDateTime or in its stored text form; both end in DayText, so the
        // zero day is blank either way.
        return value.typeId() == QMetaType::QDateTime
            ? DayText(value.toDateTime().date())
            : DateText(value.toString());
    case FieldKind::Boolean:
        return YesNo(value.toBool());
    case FieldKind::Text:
        break;
    }
    return value.toString();
}

QString CDatabaseEx::ColumnToText(const CStatement &stmt, int column, FieldKind kind)
{
    if (stmt.ColumnIsNull(column))
        return QString();
    switch (kind) {
    case FieldKind::Integer:
        // A value that is not an integer despite the column's declared type is shown as its own
        // text rather than forced into a number.
        return stmt.ColumnIsInteger(column) ? QString::number(stmt.ColumnInt(column)) : stmt.ColumnText(column);
    case FieldKind::Real:
        return QString::number(stmt.ColumnDouble(column), 'f', 2);
    case FieldKind::Date:
        return DateText(stmt.ColumnText(column));
    case FieldKind::Boolean:
        return YesNo(stmt.ColumnInt(column) != 0);
    case FieldKind::Text:
        break;
    }
    return stmt.ColumnText(column);
}

QString CDatabaseEx::VariantToText(const CStatement &stmt, int column)
{
    return ColumnToText(stmt, column, KindOfDeclType(stmt.ColumnDeclType(column)));
}

qint32 CDatabaseEx::GetFieldLong(const CStatement &stmt, const QString &column)
{
    const int index = stmt.ColumnIndex(column);
    // A stored -1 cannot be told from a missing column or a value of another type.
    if (index < 0 || !stmt.ColumnIsInteger(index))
        return -1;
    return qint32(stmt.ColumnInt(index));
}

QDateTime CDatabaseEx::GetFieldDate(const CStatement &stmt, const QString &column)
{
    const int index = stmt.ColumnIndex(column);
    // The index is tested first, since a negative one names no column that could be asked for
    // NULL.
    if (index < 0 || stmt.ColumnIsNull(index))
        return CatalogDate::Zero();
    return CatalogDate::FromStorage(stmt.ColumnText(index));
}

QString CDatabaseEx::GetFieldText(const CStatement &stmt, const QString &column)
{
    const int index = stmt.ColumnIndex(column);
    // The text is formatted for display by the declared type: a REAL of 12.5 comes back as
    // "12.50", not as stored.
    return index < 0 ? QString() : VariantToText(stmt, index);
}
