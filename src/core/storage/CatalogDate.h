#pragma once

#include <QDateTime>
#include <QString>

// Catalog dates are stored as text "YYYY-MM-DD HH:MM:SS" in local time. The zero date,
// 30 December 1899 00:00:00, stands for a date that is not set where the caller says so.
namespace CatalogDate {

QDateTime Zero();
bool IsZero(const QDateTime &value);
// The stored text of a date; an invalid date is stored as the zero date.
QString ToStorage(const QDateTime &value);
// A stored text back to a date; anything unreadable gives the zero date.
QDateTime FromStorage(const QString &text);
// The day of FromStorage(text), without making a local date-time (each costs a time-zone
// lookup, and lists show a date for every row). A time in a daylight-saving gap, which
// ToStorage never writes, keeps its day here where FromStorage gives the zero date.
QDate DayFromStorage(const QString &text);
// The stored day and time as they are, in UTC: FromStorage without the time-zone lookup, for
// output that shows the day alone. As with DayFromStorage, a time in a gap stays as stored.
QDateTime FromStorageAsUtc(const QString &text);

} // namespace CatalogDate
