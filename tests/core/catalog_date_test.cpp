#include "storage/CatalogDate.h"

#include <gtest/gtest.h>

TEST(DayFromStorage, AgreesWithTheFullReading)
{
    const char *const texts[] = {
        "2001-02-03 14:15:16", "1899-12-30 00:00:00", "2024-02-29 23:59:59", // the stored form
        "2023-02-29 10:00:00", "2001-13-01 10:00:00", "2001-02-03 24:00:00", // out of range
        "2001-02-03 10:60:00", "2001-02-03 10:00:61", "20x1-02-03 10:00:00", "2001/02/03 10:00:00",
        "2001-02-03T14:15:16", "2001-02-03", "", "not a date", "-001-02-03 10:00:00",
    };
    for (const char *text : texts) {
        SCOPED_TRACE(text);
        const QString stored = QString::fromLatin1(text);
        EXPECT_EQ(CatalogDate::DayFromStorage(stored), CatalogDate::FromStorage(stored).date());
    }
}
