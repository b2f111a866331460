#include "storage/CatalogDate.h"

#include <gtest/gtest.h>
#include <time.h>

namespace {

// The plain reading of a stored date: the stored format, then ISO, else the zero date.
QDateTime Reference(const QString &text)
{
    QDateTime value = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!value.isValid())
        value = QDateTime::fromString(text, Qt::ISODate);
    return value.isValid() ? value : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

const char *const kTexts[] = {
    "2001-02-03 14:15:16", "1899-12-30 00:00:00", "2024-02-29 23:59:59", "2021-03-28 02:30:00", // stored form
    "2023-02-29 10:00:00", "2001-13-01 10:00:00", "2001-02-03 24:00:00", "2001-02-03 10:60:00", // out of range
    "2001-02-03 10:00:61", "20x1-02-03 10:00:00", "2001/02/03 10:00:00", "-001-02-03 10:00:00",
    "2001-02-03T14:15:16", "2001-02-03", "", "not a date",
};

// Runs the cases in a zone with a daylight-saving gap (2021-03-28 02:30 does not exist there).
class CatalogDateInZone : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_oldZone = qgetenv("TZ");
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    void TearDown() override
    {
        if (m_oldZone.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_oldZone);
        tzset();
    }
    QByteArray m_oldZone;
};

} // namespace

TEST_F(CatalogDateInZone, FromStorageReadsAsThePlainReading)
{
    for (const char *text : kTexts) {
        SCOPED_TRACE(text);
        const QString stored = QString::fromLatin1(text);
        const QDateTime expected = Reference(stored);
        const QDateTime actual = CatalogDate::FromStorage(stored);
        EXPECT_EQ(actual.date(), expected.date());
        EXPECT_EQ(actual.time(), expected.time());
        EXPECT_EQ(actual.isValid(), expected.isValid());
        // A time that does not exist there keeps its day in a list.
        const bool gap = stored == QLatin1String("2021-03-28 02:30:00");
        EXPECT_EQ(CatalogDate::DayFromStorage(stored), gap ? QDate(2021, 3, 28) : expected.date());
    }
}

TEST(CatalogDate, ZeroIsTheZeroDateOnly)
{
    const struct
    {
        QDateTime value;
        bool zero;
    } cases[] = {
        {CatalogDate::Zero(), true},
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), true},
        {CatalogDate::FromStorage(QStringLiteral("1899-12-30 00:00:00")), true},
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0, 1)), false},
        {QDateTime(QDate(1899, 12, 31), QTime(0, 0)), false},
        {QDateTime(), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CatalogDate::IsZero(c.value), c.zero) << qPrintable(c.value.toString());
}
