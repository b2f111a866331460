#include "TempCatalog.h"
#include "csv/CsvImport.h"
#include "storage/MusicRecord.h"

#include <QFile>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

const QByteArray kRows = "Artist,Title,Year\nAbba,Waterloo,1974\nBjork,Debut,1993\nCan,Tago Mago,1971\n";

bool Write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

qint64 Count(CDatabase *db)
{
    return CMusicRecord().CountItems(db, false);
}

} // namespace

// The file is read again by the import: one that changed since its plan is refused whole.
TEST(CsvFileImportTest, AFileChangedAfterItsPlanIsRefusedWithNothingImported)
{
    const struct
    {
        const char *name;
        QByteArray now;
    } cases[] = {
        {"a value changed", "Artist,Title,Year\nAbba,Waterloo,1974\nBjork,Post,1993\nCan,Tago Mago,1971\n"},
        {"a row added", kRows + "Devo,Freedom of Choice,1980\n"},
        {"a row removed", "Artist,Title,Year\nAbba,Waterloo,1974\nBjork,Debut,1993\n"},
        {"a row moved down a line", "Artist,Title,Year\nAbba,Waterloo,1974\n\nBjork,Debut,1993\nCan,Tago Mago,1971\n"},
        {"a value that no longer fits", "Artist,Title,Year\nAbba,Waterloo,1974\nBjork,Debut,abc\nCan,Tago Mago,1971\n"},
        {"no longer a text file", QByteArray("Artist,Title\nAbba,Water\0loo\n", 28)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CTempCatalog catalog;
        const QString path = catalog.filePath(QStringLiteral("rows.csv"));
        ASSERT_TRUE(Write(path, kRows));
        CsvFilePlan plan;
        QString error;
        ASSERT_TRUE(PlanCsvFile(catalog.db(), path, CsvEncoding::Automatic, plan, &error)) << error.toStdString();
        EXPECT_EQ(plan.newCount, 3);
        ASSERT_TRUE(Write(path, c.now));
        catalog.sink().messages.clear();
        EXPECT_EQ(RunCsvFileImport(catalog.db(), plan, false), -1);
        EXPECT_EQ(Count(catalog.db()), 0);
        const QStringList &messages = catalog.sink().messages;
        EXPECT_TRUE(!messages.isEmpty() && messages.last().contains(QLatin1String("The file changed after it was checked")))
            << messages.join(QLatin1Char('|')).toStdString();
    }
}

TEST(CsvFileImportTest, AnUnchangedFileImportsItsNewRowsAndLeavesDuplicates)
{
    CTempCatalog catalog;
    MusicItem stored;
    stored.artistName = QStringLiteral("BJORK ");
    stored.title = QStringLiteral("debut");
    ASSERT_NE(CMusicRecord().SaveItem(catalog.db(), stored, -1), -1);
    const QString path = catalog.filePath(QStringLiteral("rows.csv"));
    ASSERT_TRUE(Write(path, kRows));
    CsvFilePlan plan;
    QString error;
    ASSERT_TRUE(PlanCsvFile(catalog.db(), path, CsvEncoding::Automatic, plan, &error)) << error.toStdString();
    EXPECT_EQ(plan.newCount, 2);
    EXPECT_EQ(plan.duplicateCount, 1);
    EXPECT_EQ(RunCsvFileImport(catalog.db(), plan, false), 2);
    EXPECT_EQ(Count(catalog.db()), 3);
}
