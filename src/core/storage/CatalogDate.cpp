#include "CatalogDate.h"

namespace {

const QString kStorageFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The number of the digits at [from, from + count), or -1 when one is not a digit.
int Digits(const QString &text, int from, int count)
{
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The day and time of a text in the stored form "yyyy-MM-dd HH:mm:ss" exactly, every field in
// range, read straight from its digits (the engine's parser is slow for a list of dates); an
// invalid day for anything else.
QDate StoredParts(const QString &text, QTime *time)
{
    if (text.size() != 19 || text.at(4) != u'-' || text.at(7) != u'-' || text.at(10) != u' ' || text.at(13) != u':'
        || text.at(16) != u':')
        return QDate();
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), dayOfMonth = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    const QDate day = year > 0 && month > 0 && dayOfMonth > 0 ? QDate(year, month, dayOfMonth) : QDate();
    if (!day.isValid() || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return QDate();
    if (time)
        *time = QTime(hour, minute, second);
    return day;
}

} // namespace

namespace CatalogDate {

QDateTime Zero()
{
    // Made once: every local date-time made costs a time-zone lookup.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

bool IsZero(const QDateTime &value)
{
    return value.isValid() && value.date() == QDate(1899, 12, 30) && value.time() == QTime(0, 0);
}

QString ToStorage(const QDateTime &value)
{
    return (value.isValid() ? value : Zero()).toString(kStorageFormat);
}

QDateTime FromStorage(const QString &text)
{
    QTime time;
    const QDate day = StoredParts(text, &time);
    if (day.isValid()) {
        const QDateTime quick(day, time); // invalid in a daylight-saving gap: read that the slow way
        if (quick.isValid())
            return quick;
    }
    QDateTime value = QDateTime::fromString(text, kStorageFormat);
    if (!value.isValid())
        value = QDateTime::fromString(text, Qt::ISODate);
    return value.isValid() ? value : Zero();
}

QDate DayFromStorage(const QString &text)
{
    const QDate day = StoredParts(text, nullptr);
    return day.isValid() ? day : FromStorage(text).date();
}

QDateTime FromStorageAsUtc(const QString &text)
{
    QTime time;
    const QDate day = StoredParts(text, &time);
    if (day.isValid())
        return QDateTime(day, time, Qt::UTC);
    const QDateTime value = FromStorage(text);
    return QDateTime(value.date(), value.time(), Qt::UTC);
}

} // namespace CatalogDate
