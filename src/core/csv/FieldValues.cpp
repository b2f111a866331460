/*
 * Turns the text of a CSV cell into a field's number or date. A text that does not fit gives a
 * marker, kNoNumber or an invalid QDateTime, and the caller has to test for it.
 */
#include "csv/FieldValues.h"

namespace {

// The position is the number stored: "dad" gives 3, as the text "3" does.
const char *const kRecordingCodes[] = {"N/A", "AAD", "ADD", "DAD", "DDD"};

qint32 YesNo(const QString &text)
{
    for (const char *yes : {"yes", "true", "1"}) {
        if (text.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return 1;
    }
    for (const char *no : {"no", "false", "0"}) {
        if (text.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return 0;
    }
    return kNoNumber;
}

qint32 InRange(const QString &text, qint32 low, qint32 high)
{
    bool ok = false;
    const qint32 number = text.toInt(&ok);
    return ok && number >= low && number <= high ? number : kNoNumber;
}

} // namespace

qint32 ParseFieldNumber(const QString &column, const QString &text)
{
    if (column == QLatin1String("incollection"))
        return YesNo(text);
    if (column == QLatin1String("ad")) {
        for (qint32 code = 0; code < qint32(std::size(kRecordingCodes)); ++code) {
            if (text.compare(QLatin1String(kRecordingCodes[code]), Qt::CaseInsensitive) == 0)
                return code;
        }
        return InRange(text, 0, 4);
    }
    if (column == QLatin1String("grade"))
        return InRange(text, 0, 10);
    // The lowest qint32 is kNoNumber itself, so the range starts one above it and "-2147483648"
    // counts as not fitting.
    return InRange(text, std::numeric_limits<qint32>::min() + 1, std::numeric_limits<qint32>::max());
}

QDateTime ParseFieldDate(const QString &text)
{
    if (text.size() == 10) {
        const QDate day = QDate::fromString(text, Qt::ISODate);
        return day.isValid() ? QDateTime(day, QTime(0, 0), Qt::UTC) : QDateTime();
    }
    // The length is tested first, so at(10) exists; fractions of a second and zone suffixes are
    // refused by it too.
    if (text.size() != 19 || (text.at(10) != u' ' && text.at(10) != u'T'))
        return QDateTime();
    // Both spellings end up as "2024-05-01T10:20:30Z", where the Z makes Qt read the time as UTC.
    QString iso = text;
    iso[10] = u'T';
    iso += u'Z';
    return QDateTime::fromString(iso, Qt::ISODate);
}
