/*
 * Converts between length text and seconds; text that is not a time gives -1, and Text shows a
 * negative number as 0:00:00.
 */
#include "stats/PlayingTime.h"

#include <QStringList>

namespace PlayingTime {

qint64 Seconds(const QString &length)
{
    const QStringList parts = length.trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return -1;
    qint64 total = 0;
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // At most nine digits, so neither the number nor the total, at most about 3600 times as
        // large, can overflow 64 bits.
        bool ok = !part.isEmpty() && part.size() <= 9;
        for (const QChar c : part)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const qint64 number = ok ? part.toLongLong() : -1;
        // Only the first part may pass 59; the later ones are two digits.
        if (number < 0 || (i > 0 && (part.size() != 2 || number > 59)))
            return -1;
        // "1:02:03" runs through 1, 62 and 3723.
        total = total * 60 + number;
    }
    return total;
}

QString Text(qint64 seconds)
{
    const qint64 s = qMax<qint64>(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600)
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace PlayingTime
