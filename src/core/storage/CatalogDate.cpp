#include "CatalogDate.h"

namespace {

const QString kStorageFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The stored form read directly: exports and lists read dates by the hundred thousand, and the
// general parser costs far more than the date itself. Null for anything else.
QDateTime FromStorageForm(const QString &text)
{
    if (text.size() != 19)
        return QDateTime();
    static const char kPattern[] = "dddd-dd-dd dd:dd:dd";
    int parts[6] = {};
    int part = 0;
    for (int i = 0; i < 19; ++i) {
        const char16_t c = text.at(i).unicode();
        if (kPattern[i] == 'd') {
            if (c < '0' || c > '9')
                return QDateTime();
            parts[part] = parts[part] * 10 + (c - '0');
        } else if (c != char16_t(kPattern[i])) {
            return QDateTime();
        } else {
            ++part;
        }
    }
    const QDate date(parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5]);
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
}

} // namespace

namespace CatalogDate {

QDateTime Zero()
{
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

bool IsZero(const QDateTime &value)
{
    return value == Zero();
}

QString ToStorage(const QDateTime &value)
{
    return (value.isValid() ? value : Zero()).toString(kStorageFormat);
}

QDateTime FromStorage(const QString &text)
{
    QDateTime value = FromStorageForm(text);
    if (!value.isValid())
        value = QDateTime::fromString(text, kStorageFormat);
    if (!value.isValid())
        value = QDateTime::fromString(text, Qt::ISODate);
    return value.isValid() ? value : Zero();
}

} // namespace CatalogDate
