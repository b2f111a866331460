/*
 * Checks the CSV export byte for byte and by reading its output back through the CSV import. The
 * fixture fills a temporary catalog with two live posts and one in the recycle bin, and its Export
 * helper writes a file and returns the bytes. Columns come from a ColumnTable loaded with default
 * settings, so the header titles are the built-in ones. The round trips parse the exported bytes,
 * plan the import against a second, empty catalog, and then check the plan or run it.
 */
#include "TestSupport.h"
#include "TempCatalog.h"
#include "csv/CsvExport.h"
#include "csv/CsvImport.h"
#include "csv/ImportRules.h"
#include "settings/Settings.h"
#include "storage/CatalogDate.h"
#include "storage/MusicRecord.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

using TestSupport::ReadFile;

// Gives the columns in the order of the fields passed, not in the table's order, so a test also
// fixes the order of the cells in each row.
QVector<ColumnInfo> Columns(std::initializer_list<const char *> fields)
{
    QTemporaryDir dir;
    CSettings settings(dir.filePath(QStringLiteral("Collection.ini")));
    ColumnTable table;
    table.LoadColumns(settings);
    QVector<ColumnInfo> columns;
    for (const char *field : fields)
        columns << ColumnInfo::FromEntry(table.At(table.IndexOfField(QLatin1String(field))));
    return columns;
}

QVector<ColumnInfo> AllColumns()
{
    QTemporaryDir dir;
    CSettings settings(dir.filePath(QStringLiteral("Collection.ini")));
    ColumnTable table;
    table.LoadColumns(settings);
    QVector<ColumnInfo> columns;
    for (const ColumnEntry &entry : table.Entries())
        columns << ColumnInfo::FromEntry(entry);
    return columns;
}

// Saves a new post and returns its id, or -1 on failure. The purchase date is the same for every
// post, so the expected rows can spell it out.
qint32 Save(CDatabase *db, const char *artist, const char *title, const char *notes, const char *value)
{
    MusicItem item;
    item.artistName = QString::fromUtf8(artist);
    item.title = QString::fromUtf8(title);
    item.notes = QString::fromUtf8(notes);
    item.value = QString::fromUtf8(value);
    item.purchaseDate = QDateTime(QDate(2020, 5, 17), QTime(9, 30));
    return CMusicRecord().SaveItem(db, item, -1);
}

ItemFilter Search(const char *column, const char *part)
{
    ItemFilter filter;
    filter.patterns << FilterPattern{QLatin1String(column), QString::fromUtf8(part), MatchMode::Contains};
    return filter;
}

class CsvExportTest : public ::testing::Test
{
protected:
    // The posts carry what is hard to write as CSV: a letter outside ASCII, a comma, quotes and a
    // line break. The value "12,5" has a decimal comma and is exported as 12.50; an empty value is
    // exported as 0.00.
    void SetUp() override
    {
        ASSERT_NE(Save(catalog.db(), "Björk", "Debut", "", "12,5"), -1);
        ASSERT_NE(Save(catalog.db(), "Abba", "Waterloo, \"Live\"", "two\nlines", ""), -1);
        const qint32 binned = Save(catalog.db(), "Zappa", "Binned", "", "");
        ASSERT_TRUE(CMusicRecord().DeleteItem(catalog.db(), binned, false));
    }

    // Writes to the same out.csv on each call, so a later export replaces the earlier one. A
    // failed export is reported here, and the test still goes on to compare the bytes.
    QByteArray Export(const QVector<ColumnInfo> &columns, const ItemFilter &filter, const QString &order, bool recycle)
    {
        const QString path = catalog.filePath(QStringLiteral("out.csv"));
        EXPECT_TRUE(ExportCsv(catalog.db(), columns, filter, order, recycle, path));
        return ReadFile(path);
    }

    CTempCatalog catalog;
};

} // namespace

TEST_F(CsvExportTest, WritesTheListsScopeAndOrderWithTheChosenColumns)
{
    const QVector<ColumnInfo> columns =
        Columns({"title", "artist_name", "value", "incollection", "purchasedate", "notes", "type_name"});
    // The file starts with the UTF-8 byte order mark, and the header ends with CRLF like every
    // row.
    const QByteArray header = "\xEF\xBB\xBFTitle,Artist,Current Value,In Collection,Purchase Date,Notes,Media Type\r\n";
    // A cell with a comma, a quote or a line break is put in quotes, and quotes inside it are
    // doubled. The break inside the notes stays a bare LF, while CRLF ends the row. The last
    // column, Media Type, is empty, so each row ends in a comma. The first two cases expect the
    // same rows, since Abba before Björk and Waterloo before Debut give the same order. "BJÖ" must
    // find Björk, so the search ignores case for Ö as well.
    const struct
    {
        const char *name;
        ItemFilter filter;
        const char *order;
        bool recycle;
        QByteArray rows;
    } cases[] = {
        {"whole collection by artist", ItemFilter(), "artist_name ASC", false,
         "\"Waterloo, \"\"Live\"\"\",Abba,0.00,Yes,2020-05-17 09:30:00,\"two\nlines\",\r\n"
         "Debut,Bj\xC3\xB6rk,12.50,Yes,2020-05-17 09:30:00,,\r\n"},
        {"by title descending", ItemFilter(), "title DESC", false,
         "\"Waterloo, \"\"Live\"\"\",Abba,0.00,Yes,2020-05-17 09:30:00,\"two\nlines\",\r\n"
         "Debut,Bj\xC3\xB6rk,12.50,Yes,2020-05-17 09:30:00,,\r\n"},
        {"a search", Search("artist_name", "BJÖ"), "title ASC", false, "Debut,Bj\xC3\xB6rk,12.50,Yes,2020-05-17 09:30:00,,\r\n"},
        {"the recycle bin", ItemFilter(), "title ASC", true, "Binned,Zappa,0.00,Yes,2020-05-17 09:30:00,,\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Export(columns, c.filter, QLatin1String(c.order), c.recycle), header + c.rows);
    }
}

TEST_F(CsvExportTest, ExportImportsBackIntoAnEmptyCatalogWithTheSameRows)
{
    const QVector<ColumnInfo> columns = AllColumns();
    const QByteArray exported = Export(columns, ItemFilter(), QStringLiteral("title ASC"), false);

    CTempCatalog empty;
    CsvDocument document;
    QString error;
    ASSERT_TRUE(ParseCsv(exported, document, &error)) << error.toStdString();
    for (const int rule : DefaultMapping(document.header))
        EXPECT_GE(rule, 0); // every exported column maps back by its title
    CsvImportPlan plan;
    ASSERT_TRUE(PlanCsvImport(empty.db(), document, DefaultMapping(document.header), plan, &error))
        << error.toStdString();
    // Two rows, because the post in the recycle bin was not exported.
    ASSERT_EQ(RunCsvImport(empty.db(), plan, false), 2);

    const QString again = empty.filePath(QStringLiteral("again.csv"));
    ASSERT_TRUE(ExportCsv(empty.db(), columns, ItemFilter(), QStringLiteral("title ASC"), false, again));
    // Comparing the second export with the first shows any cell that the import dropped or
    // changed, in whichever column. Both use the same title order, so differing ids cannot matter.
    EXPECT_EQ(ReadFile(again), exported);
}

TEST_F(CsvExportTest, AFailedOrCancelledExportLeavesTheOldFile)
{
    const QString path = catalog.filePath(QStringLiteral("kept.csv"));
    TestSupport::WriteFile(path, "old");
    const QVector<ColumnInfo> columns = Columns({"title"});
    // The progress callback returns false, which cancels the export. The call below it fails for
    // another reason, a sort column that does not exist. After both, the file must still hold its
    // old bytes.
    EXPECT_FALSE(ExportCsv(catalog.db(), columns, ItemFilter(), QStringLiteral("title ASC"), false, path,
                           [](qint64, qint64) { return false; }));
    EXPECT_FALSE(ExportCsv(catalog.db(), columns, ItemFilter(), QStringLiteral("nonsense ASC"), false, path));
    EXPECT_EQ(ReadFile(path), QByteArray("old"));
}

TEST(CsvExportUnset, TheYearAndDatesAreEmptyCellsAndComeBackUnset)
{
    CTempCatalog catalog;
    MusicItem unset; // a new item: year 1900 and every date the zero date, "not set"
    unset.artistName = QStringLiteral("Amber Coast");
    unset.title = QStringLiteral("Tide");
    MusicItem set = unset;
    set.title = QStringLiteral("Frost");
    // 1901 is right beside the year that means "not set" and must still be written. The loan date
    // below, though before 1900, is a real date too.
    set.year = 1901;
    set.loanDate = QDateTime(QDate(1899, 12, 31), QTime(0, 0));
    ASSERT_NE(CMusicRecord().SaveItem(catalog.db(), unset, -1), -1);
    ASSERT_NE(CMusicRecord().SaveItem(catalog.db(), set, -1), -1);
    const QString path = catalog.filePath(QStringLiteral("unset.csv"));
    ASSERT_TRUE(ExportCsv(catalog.db(), Columns({"title", "year", "purchasedate", "loandate", "returndate", "recordingdate"}),
                          ItemFilter(), QStringLiteral("title ASC"), false, path));
    // Sorting by title puts Frost first, so Frost is item 0 and Tide item 1 when the file is read
    // back.
    EXPECT_EQ(ReadFile(path), QByteArray("\xEF\xBB\xBFTitle,Record Year,Purchase Date,Loan Date,Return Date,Record Date\r\n"
                                        "Frost,1901,,1899-12-31 00:00:00,,\r\n"
                                        "Tide,,,,,\r\n"));

    // Read back, the empty cells are "not set" again.
    CsvDocument document;
    QString error;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ParseCsv(file.readAll(), document, &error)) << error.toStdString();
    // The export left the artist out. It is added at the front of the header and of every row
    // alike, so the cells stay under their titles.
    document.header.prepend(QStringLiteral("Artist"));
    for (CsvRow &row : document.rows)
        row.fields.prepend(QStringLiteral("Amber Coast"));
    CTempCatalog empty;
    CsvImportPlan plan;
    ASSERT_TRUE(PlanCsvImport(empty.db(), document, DefaultMapping(document.header), plan, &error)) << error.toStdString();
    ASSERT_EQ(plan.items.size(), 2);
    // The empty cell must give 1900, the year a new item starts with, and not 0.
    EXPECT_EQ(plan.items.at(1).year, 1900);
    EXPECT_TRUE(CatalogDate::IsZero(plan.items.at(1).purchaseDate));
    EXPECT_TRUE(CatalogDate::IsZero(plan.items.at(1).recordingDate));
    // The date of 1899 comes back unchanged and is not taken for an empty one.
    EXPECT_EQ(plan.items.at(0).loanDate, set.loanDate);
}
