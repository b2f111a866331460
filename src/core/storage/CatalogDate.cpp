#include "CatalogDate.h"

namespace {
const QString kStorageFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
}

namespace CatalogDate {

QDateTime Zero()
{
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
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
    QDateTime value = QDateTime::fromString(text, kStorageFormat);
    if (!value.isValid())
        value = QDateTime::fromString(text, Qt::ISODate);
    return value.isValid() ? value : Zero();
}

} // namespace CatalogDate
