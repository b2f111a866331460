/*
 * Tests importing a CSV file in two steps: PlanCsvFile checks the file and counts new and
 * duplicate rows, then RunCsvFileImport reads the file again and stores the posts. Each test
 * writes rows.csv inside a temporary catalog's directory, plans it, and then looks at the result,
 * the stored posts or the messages. The plan has to be made before the run, and the file must stay
 * the same between the two.
 */
#include "TempCatalog.h"
#include "csv/CsvImport.h"
#include "csv/ImportRules.h"
#include "storage/MusicRecord.h"

#include <QFile>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

const QByteArray kRows = "Artist,Title,Year\nAbba,Waterloo,1974\nBjork,Debut,1993\nCan,Tago Mago,1971\n";

// Replaces what the file held and is true only if every byte was taken. The QFile closes on
// return, so the bytes are flushed before the next reader opens the path.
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
    // Each case differs from kRows in one way. The blank line leaves all values alike and only
    // moves rows down, yet it counts as a change. The length 28 is given because the text holds a
    // zero byte, at which a plain C string would end: 13 bytes of header and 15 of the row.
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
        {"the columns' titles swapped", "Title,Artist,Year\nAbba,Waterloo,1974\nBjork,Debut,1993\nCan,Tago Mago,1971\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new catalog for each case, so the count of 0 below cannot be affected by the case
        // before.
        CTempCatalog catalog;
        const QString path = catalog.filePath(QStringLiteral("rows.csv"));
        ASSERT_TRUE(Write(path, kRows));
        CsvFilePlan plan;
        QString error;
        ASSERT_TRUE(PlanCsvFile(catalog.db(), path, CsvEncoding::Automatic, plan, &error)) << error.toStdString();
        EXPECT_EQ(plan.newCount, 3);
        ASSERT_TRUE(Write(path, c.now));
        // Drops messages from the planning, so the one found below comes from the import.
        catalog.sink().messages.clear();
        EXPECT_EQ(RunCsvFileImport(catalog.db(), plan, false), -1);
        // Abba's row is unchanged in most cases and comes before the change, but it must not be
        // stored either.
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
    // Differs from the file's row in case and by a space at the end, and its year is not set. It
    // still counts as a duplicate, so neither case, outer spaces nor the year keeps the two apart.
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
    // With false the duplicate is left out: 2 rows are added to the 1 stored post, which makes 3.
    EXPECT_EQ(RunCsvFileImport(catalog.db(), plan, false), 2);
    EXPECT_EQ(Count(catalog.db()), 3);
}

// The mapping chosen for the plan is the one the import fills the posts by.
TEST(CsvFileImportTest, TheChosenMappingFillsThePosts)
{
    CTempCatalog catalog;
    const QString path = catalog.filePath(QStringLiteral("rows.csv"));
    ASSERT_TRUE(Write(path, "Name,Record,Shelf\nAbba,Waterloo,B2\nCan,Tago Mago,C1\n"));
    CsvFilePlan plan;
    QString error;
    ASSERT_FALSE(PlanCsvFile(catalog.db(), path, CsvEncoding::Automatic, plan, &error));
    EXPECT_TRUE(error.startsWith(QLatin1String("No column of this file maps to Artist or Title"))) << error.toStdString();
    // One entry for each column of the file, in the file's order: the index of an import rule, or
    // -1 to leave the column out, here Shelf.
    const QVector<int> mapping{FindImportRule(QStringLiteral("artist_name")), FindImportRule(QStringLiteral("title")), -1};
    ASSERT_TRUE(PlanCsvFile(catalog.db(), path, CsvEncoding::Automatic, plan, &error, mapping)) << error.toStdString();
    EXPECT_EQ(plan.newCount, 2);
    ASSERT_EQ(RunCsvFileImport(catalog.db(), plan, false), 2);
    MusicItem item;
    // Id 2 is the second post stored in a new catalog, so this also checks that rows are imported
    // in file order. The result is tested twice: IsOk for the read itself, Value for the post
    // being found.
    const CResult<bool> loaded = CMusicRecord().LoadItem(catalog.db(), 2, item);
    ASSERT_TRUE(loaded.IsOk() && loaded.Value()) << loaded.Error().toStdString();
    EXPECT_EQ(item.artistName, QStringLiteral("Can"));
    EXPECT_EQ(item.title, QStringLiteral("Tago Mago"));
}

// A check stopped by its progress gives no reason (it is no failure of the file) and no plan.
TEST(CsvFileImportTest, AStoppedCheckGivesNoPlanAndNoReason)
{
    CTempCatalog catalog;
    const QString path = catalog.filePath(QStringLiteral("rows.csv"));
    ASSERT_TRUE(Write(path, kRows));
    CsvFilePlan plan;
    // Starts with text, so the check below proves that a stopped plan clears the reason and does
    // not just leave it alone.
    QString error = QStringLiteral("before");
    qint64 told = 0;
    // The total is twice the file's size: for the 73 bytes of kRows it is 146, and the callback
    // stops the check once 73 are done.
    EXPECT_FALSE(PlanCsvFile(catalog.db(), path, CsvEncoding::Automatic, plan, &error, {}, [&](qint64 done, qint64 total) {
        told = total;
        return done < total / 2;
    }));
    EXPECT_EQ(told, 2 * kRows.size());
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_TRUE(plan.duplicate.isEmpty());
}
