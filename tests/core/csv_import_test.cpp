/*
 * Takes CSV documents through the import: DefaultMapping ties columns to rules, PlanCsvImport
 * turns rows into items and marks duplicates, and RunCsvImport writes the plan to a catalog. The
 * plan is the only link between the two steps, so a duplicate is judged against the catalog as it
 * was when the plan was made. Most tests use a temporary catalog of their own, and the small
 * helpers report their failures as expectations before they return. The refusals are checked by
 * what they leave behind as well as by their message: no items in the plan, no rows in the
 * catalog, or an unchanged file.
 */
#include "Utf8.h"
#include "TempCatalog.h"
#include "TestSupport.h"
#include "csv/CsvImport.h"
#include "csv/DiscogsValues.h"
#include "csv/ImportRules.h"
#include "storage/CatalogDate.h"
#include "storage/DecimalText.h"
#include "storage/LookupCache.h"
#include "storage/MusicRecord.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

using TestSupport::S;

// Uses EXPECT, since the ASSERT macros return without a value and do not compile in a function
// that returns one. After a failed parse the caller still gets a document and goes on.
CsvDocument Parse(const QByteArray &bytes)
{
    CsvDocument document;
    QString error;
    EXPECT_TRUE(ParseCsv(bytes, document, &error)) << error.toStdString();
    return document;
}

CsvDocument DiscogsFixture()
{
    CsvDocument document;
    QString error;
    EXPECT_TRUE(ReadCsvFile(TestSupport::FixturePath(QStringLiteral("csv/discogs_collection.csv")), document, &error))
        << error.toStdString();
    return document;
}

// Plans with the mapping that the header gives by default. Only for documents that must be
// accepted; the tests of refusals call PlanCsvImport themselves.
CsvImportPlan Plan(CDatabase *db, const CsvDocument &document)
{
    CsvImportPlan plan;
    QString error;
    EXPECT_TRUE(PlanCsvImport(db, document, DefaultMapping(document.header), plan, &error)) << error.toStdString();
    return plan;
}

qint64 Count(CDatabase *db)
{
    return CMusicRecord().CountItems(db, false);
}

QByteArray FileHash(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

TEST(CsvImportTest, DiscogsNamesAndFormatsAreCleaned)
{
    // A number in brackets or an asterisk is dropped at the end of a name, also before a joining
    // ", " or " & ". "Ghost (23)*" loses both, while "Room (2) 101" keeps its number because more
    // of the name follows.
    const struct
    {
        const char *text;
        const char *name;
    } names[] = {
        {"The Beatles", "The Beatles"},       {"Prince (2)", "Prince"},
        {"Björk*", "Björk"},                   {"Ghost (23)*", "Ghost"},
        {" Pink Floyd ", "Pink Floyd"},        {"Artist (2), Other*", "Artist, Other"},
        {"Simon (3) & Garfunkel*", "Simon & Garfunkel"}, {"Room (2) 101", "Room (2) 101"},
        {"10cc", "10cc"},
    };
    for (const auto &c : names)
        EXPECT_EQ(CleanDiscogsName(S(c.text)), S(c.name)) << c.text;

    // The type is the part before the first comma without its leading count: "3x12\", Box" gives
    // "3x12\"" and then "12\"". "10 x File, FLAC" shows that blanks around the "x" are accepted.
    const struct
    {
        const char *format;
        const char *type;
    } formats[] = {
        {"2xCD, Comp", "CD"}, {"7\"", "7\""}, {"7\", EP", "7\""}, {"Vinyl, LP, Album", "Vinyl"},
        {"3x12\", Box", "12\""}, {"CD", "CD"}, {"", ""}, {"10 x File, FLAC", "File"},
    };
    for (const auto &c : formats)
        EXPECT_EQ(DiscogsMediaType(S(c.format)), S(c.type)) << c.format;
}

TEST(CsvImportTest, DiscogsExportMapsEveryColumn)
{
    CTempCatalog catalog;
    const CsvDocument document = DiscogsFixture();
    ASSERT_TRUE(IsDiscogsHeader(document.header));
    const CsvImportPlan plan = Plan(catalog.db(), document);
    // An ASSERT because the loop below indexes the four expected entries by the position of the
    // item; a fifth item would read past the array.
    ASSERT_EQ(plan.items.size(), 4);
    EXPECT_EQ(plan.newCount, 4);
    EXPECT_EQ(plan.lines, (QVector<int>{2, 3, 4, 5}));

    const struct
    {
        const char *artist, *title, *label, *labelNumber, *type, *notes, *condition, *url;
        int year, grade;
        const char *purchased; // empty: the new item's default
    } expected[] = {
        {"The Beatles", "Abbey Road", "Apple Records", "PCS 7088, YEX 749", "LP",
         "LP, Album\nGatefold; \"Her Majesty\" not listed", "Near Mint (NM or M-)",
         "https://www.discogs.com/release/2344577", 1969, 10, "2019-03-15 10:22:31"},
        {"Prince", "When Doves Cry", "Warner Bros. Records", "7-29286", "7\"", "7\", Single", "Very Good (VG)",
         "https://www.discogs.com/release/1074913", 1984, 1, "2020-01-02 08:00:00"},
        // Released 0 and the missing trailing columns leave the defaults.
        {"Björk", "Debut", "One Little Indian", "TPLP 5 CD", "CD", "2xCD, Comp", "",
         "https://www.discogs.com/release/42", 1900, 6, ""},
        {"Pink Floyd", "The Dark Side Of The Moon", "Harvest", "SHVL 804", "Vinyl",
         "Vinyl, LP, Album\nTwo lines:\nsticker on the sleeve", "Good Plus (G+)",
         "https://www.discogs.com/release/1873013", 1973, 8, "2021-06-30 21:15:00"},
    };
    for (int i = 0; i < plan.items.size(); ++i) {
        const MusicItem &item = plan.items.at(i);
        const auto &e = expected[i];
        SCOPED_TRACE(e.title);
        EXPECT_EQ(item.artistName, S(e.artist));
        EXPECT_EQ(item.title, S(e.title));
        EXPECT_EQ(item.labelName, S(e.label));
        EXPECT_EQ(item.labelNumber, S(e.labelNumber));
        EXPECT_EQ(item.typeName, S(e.type));
        EXPECT_EQ(item.notes, S(e.notes));
        EXPECT_EQ(item.conditionName, S(e.condition));
        EXPECT_EQ(item.url, S(e.url));
        EXPECT_EQ(item.year, e.year);
        EXPECT_EQ(item.grade, e.grade);
        if (*e.purchased)
            EXPECT_EQ(CatalogDate::ToStorage(item.purchaseDate), S(e.purchased));
        else
            EXPECT_EQ(item.purchaseDate, CatalogDate::Zero()); // not set, as for a new post
    }
}

TEST(CsvImportTest, GenericHeaderMapsTitlesAndFieldNames)
{
    // The separator is a semicolon, so the comma in "1.234,50" stays inside its field. The titles
    // mix upper and lower case, and both "Record Year" and the bare field name "labelnumber" have
    // to find their rule.
    const CsvDocument document = Parse("ARTIST;title;Record Year;labelnumber;Shelf;In Collection;Purchase Date;"
                                       "Current Value\n"
                                       "Abba;Waterloo;1974;POLS 252;A3;No;2001-02-03;1.234,50\n");
    // One entry for each column: an index into ImportRules(), or a negative number where no rule
    // fits, as for "Shelf". The test compares ids rather than indexes, so reordering the rules
    // does not break it.
    const QVector<int> mapping = DefaultMapping(document.header);
    QStringList ids;
    for (const int rule : mapping)
        ids << (rule < 0 ? QStringLiteral("-") : ImportRules().at(rule).id);
    EXPECT_EQ(ids.join(QLatin1Char(' ')),
              QStringLiteral("artist_name title year labelnumber - incollection purchasedate value"));

    CTempCatalog catalog;
    const CsvImportPlan plan = Plan(catalog.db(), document);
    ASSERT_EQ(plan.items.size(), 1);
    const MusicItem &item = plan.items.first();
    EXPECT_EQ(item.year, 1974);
    EXPECT_EQ(item.inCollection, 0);
    // A date without a time is stored as midnight.
    EXPECT_EQ(CatalogDate::ToStorage(item.purchaseDate), QStringLiteral("2001-02-03 00:00:00"));
    // The dot groups thousands and the comma marks the decimals, so "1.234,50" is 1234.5.
    EXPECT_EQ(ParseDecimalText(item.value), 1234.5);
}

// A local date-time in the hour a clock skips does not exist; the value is stored as written.
TEST(CsvImportTest, ADateInADaylightSavingGapIsStoredAsWritten)
{
    // A null result means that the variable was not set, which differs from set but empty; the
    // restore below needs to know which it was.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // In Berlin the clocks went from 02:00 straight to 03:00 on that day, so 02:30 names no moment
    // there. Converting it through local time would shift it to another hour.
    const CsvDocument document = Parse("Artist,Title,Purchase Date\nAbba,Waterloo,2019-03-31 02:30:00\n");
    CTempCatalog catalog;
    const CsvImportPlan plan = Plan(catalog.db(), document);
    // Put back before the first ASSERT, which could leave the test early and hand the Berlin zone
    // on to whatever runs next in this process.
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
    ASSERT_EQ(plan.items.size(), 1);
    EXPECT_EQ(CatalogDate::ToStorage(plan.items.first().purchaseDate), QStringLiteral("2019-03-31 02:30:00"));
}

TEST(CsvImportTest, ValuesThatDoNotFitStopThePlanWithTheirLine)
{
    // The long value at the end is cut after "otherwise ", which is 79 characters; the ellipsis,
    // three bytes in UTF-8, is the eightieth.
    const struct
    {
        const char *csv;
        const char *error;
    } cases[] = {
        {"Artist,Title,Record Year\nA,B,1970\nC,D,soon\n", "Line 3: \"soon\" does not fit the column \"Record Year\""},
        {"Artist,Title,Grade\nA,B,11\n", "Line 2: \"11\" does not fit the column \"Grade\""},
        {"Artist,Title,Purchase Date\nA,B,31/12/2020\n", "Line 2: \"31/12/2020\" does not fit"},
        {"Artist,Title,In Collection\nA,B,maybe\n", "Line 2: \"maybe\" does not fit"},
        {"Artist,Title,Purchase Price\nA,B,€15\n", "Line 2: \"€15\" does not fit the column \"Purchase Price\""},
        {"Artist,Title\nA,\n", "Line 2: the post has no title"},
        {"Artist,Title\n  ,B\n", "Line 2: the post has no artist"},
        // A file whose columns cannot give a post is refused as such, not by its first row.
        {"Title\nB\n", "No column of this file maps to Artist or Title: nothing maps to Artist."},
        {"Name,Album\nA,B\n", "No column of this file maps to Artist or Title."},
        // At most 80 characters of a value.
        {"Artist,Title,Record Year\nA,B,\"nineteen hundred and seventy, said the sleeve, though the label said "
         "otherwise and the shop\"\n",
         "Line 2: \"nineteen hundred and seventy, said the sleeve, though the label said otherwise \xE2\x80\xA6\" does not fit"},
    };
    CTempCatalog catalog;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.csv);
        const CsvDocument document = Parse(c.csv);
        CsvImportPlan plan;
        QString error;
        // The mapping is made from the header even when it gives no artist or title, so it is the
        // planning that has to refuse such files.
        EXPECT_FALSE(PlanCsvImport(catalog.db(), document, DefaultMapping(document.header), plan, &error));
        EXPECT_TRUE(error.startsWith(S(c.error))) << error.toStdString();
        EXPECT_TRUE(plan.items.isEmpty());
    }
}

TEST(CsvImportTest, ReimportFindsOnlyDuplicates)
{
    CTempCatalog catalog;
    const CsvDocument document = DiscogsFixture();
    // The return value is the number of items written. The last argument says whether rows marked
    // as duplicates are written too.
    ASSERT_EQ(RunCsvImport(catalog.db(), Plan(catalog.db(), document), false), 4);
    EXPECT_EQ(Count(catalog.db()), 4);

    // Planned anew, because the first plan was made against an empty catalog and marks nothing as
    // a duplicate.
    const CsvImportPlan again = Plan(catalog.db(), document);
    EXPECT_EQ(again.newCount, 0);
    EXPECT_EQ(again.duplicateCount, 4);
    EXPECT_EQ(RunCsvImport(catalog.db(), again, false), 0);
    EXPECT_EQ(Count(catalog.db()), 4);
    // Duplicates go in only when asked for.
    EXPECT_EQ(RunCsvImport(catalog.db(), again, true), 4);
    EXPECT_EQ(Count(catalog.db()), 8);
}

TEST(CsvImportTest, DuplicatesByUrlOrByArtistTitleAndLabelNumber)
{
    CTempCatalog catalog;
    MusicItem stored;
    // Differs from the fixture's "Björk" and "TPLP 5 CD" only in case, and has no url, so only the
    // comparison by names can find it. The "Ö" makes folding of ASCII letters alone insufficient.
    stored.artistName = QStringLiteral("BJÖRK");
    stored.title = QStringLiteral("Debut");
    stored.labelNumber = QStringLiteral("tplp 5 cd");
    ASSERT_NE(CMusicRecord().SaveItem(catalog.db(), stored, -1), -1);
    MusicItem linked;
    // Artist and title match no row of the fixture, so the url is the only thing that can make
    // this a duplicate.
    linked.artistName = QStringLiteral("Someone");
    linked.title = QStringLiteral("Else");
    linked.url = QStringLiteral("https://www.discogs.com/release/2344577");
    ASSERT_NE(CMusicRecord().SaveItem(catalog.db(), linked, -1), -1);
    // Carries the url of the fixture's fourth row and then goes to the recycle bin. Together with
    // the other pressing below, that row meets two near matches and must still count as new.
    MusicItem binned = linked;
    binned.url = QStringLiteral("https://www.discogs.com/release/1873013");
    const qint32 binnedId = CMusicRecord().SaveItem(catalog.db(), binned, -1);
    ASSERT_TRUE(CMusicRecord().DeleteItem(catalog.db(), binnedId, false));
    MusicItem otherPressing;
    otherPressing.artistName = QStringLiteral("Pink Floyd");
    otherPressing.title = QStringLiteral("The Dark Side Of The Moon");
    otherPressing.labelNumber = QStringLiteral("SHVL 999");
    ASSERT_NE(CMusicRecord().SaveItem(catalog.db(), otherPressing, -1), -1);

    const CsvImportPlan plan = Plan(catalog.db(), DiscogsFixture());
    // Abbey Road by its url, Debut by name (case and blanks aside); the item in the recycle bin
    // does not count, nor does another pressing (same artist and title, another label number).
    EXPECT_EQ(plan.duplicate, (QVector<bool>{true, false, true, false}));
    EXPECT_EQ(plan.newCount, 2);
    EXPECT_EQ(plan.duplicateCount, 2);
}

TEST(CsvImportTest, DryRunBrokenFileAndCancelLeaveTheCatalogAsItWas)
{
    CTempCatalog catalog;
    MusicItem stored;
    stored.artistName = QStringLiteral("Abba");
    stored.title = QStringLiteral("Waterloo");
    ASSERT_NE(CMusicRecord().SaveItem(catalog.db(), stored, -1), -1);
    // Closed before hashing, here and at the end, so that both hashes are taken of a file that
    // this test's connection no longer holds open.
    catalog.Close();
    const QByteArray before = FileHash(catalog.path());
    ASSERT_TRUE(catalog.Reopen());

    // A plan alone writes nothing.
    (void)Plan(catalog.db(), DiscogsFixture());
    // A broken file is refused before a plan is made.
    CsvDocument broken;
    QString error;
    EXPECT_FALSE(ParseCsv("Artist,Title\nA,B\nC,\"D\n", broken, &error));
    // Cancelled part way: nothing stays, lookup values included.
    int calls = 0;
    // The callback returns true on its first call (1 < 2) and false on the second, so the import
    // is stopped after it has begun and not before its first step.
    const qint64 cancelled = RunCsvImport(catalog.db(), Plan(catalog.db(), DiscogsFixture()), false,
                                          [&calls](qint64, qint64) { return ++calls < 2; });
    EXPECT_EQ(cancelled, -1);
    EXPECT_EQ(Count(catalog.db()), 1);

    catalog.Close();
    // Stronger than the count above: a lookup value left behind would not change the number of
    // items, but it would change the bytes.
    EXPECT_EQ(FileHash(catalog.path()), before);
}

TEST(CsvImportTest, ImportIntoAReadOnlyCatalogFailsAndSaysWhy)
{
    CTempCatalog catalog;
    // Made while the catalog still accepts writes, so the failure below belongs to the import
    // alone.
    const CsvImportPlan plan = Plan(catalog.db(), DiscogsFixture());
    // The engine refuses every write, as for a catalog on a read-only medium (file permissions
    // would not bind a test run as root).
    ASSERT_TRUE(catalog.db()->Execute(QStringLiteral("PRAGMA query_only = 1")));
    // Cleared so that the last message can only come from the import.
    catalog.sink().messages.clear();
    EXPECT_EQ(RunCsvImport(catalog.db(), plan, false), -1);
    ASSERT_FALSE(catalog.sink().messages.isEmpty());
    EXPECT_TRUE(catalog.sink().messages.last().contains(QLatin1String("is read-only")))
        << catalog.sink().messages.join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(catalog.db()->Execute(QStringLiteral("PRAGMA query_only = 0")));
    EXPECT_EQ(Count(catalog.db()), 0);
}

TEST(CsvImportTest, NamesDifferingInCaseShareOneLookupValue)
{
    CTempCatalog catalog;
    MusicItem stored;
    stored.artistName = QStringLiteral("Björk");
    stored.title = QStringLiteral("Post");
    ASSERT_NE(CMusicRecord().SaveItem(catalog.db(), stored, -1), -1);
    // Three spellings of one artist and two of one label, with different titles so that no row is
    // a duplicate. SQLite's own NOCASE folds only ASCII letters and would keep "BJÖRK" and "björk"
    // apart.
    const CsvDocument document = Parse("Artist,Title,Label\nBJÖRK,Debut,One Little Indian\n"
                                       "björk,Homogenic,one little indian\nBjörk,Vespertine,One Little Indian\n");
    ASSERT_EQ(RunCsvImport(catalog.db(), Plan(catalog.db(), document), false), 3);
    const auto rows = [&catalog](const char *sql) {
        CStatement stmt = catalog.db()->Prepare(QLatin1String(sql));
        // COUNT returns a row even for an empty table, so -1 here means that the query itself
        // failed.
        return stmt.Next() ? stmt.ColumnInt(0) : -1;
    };
    EXPECT_EQ(rows("SELECT COUNT(*) FROM music_artists"), 1);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM music_labels"), 1);
    // Covers the stored item as well: all four must point at the one artist, not merely find a
    // single row in the table.
    EXPECT_EQ(rows("SELECT COUNT(DISTINCT artist_id) FROM music"), 1);
}

TEST(CsvImportTest, ACachedSaveNeedsTheCallersTransaction)
{
    CTempCatalog catalog;
    MusicItem item;
    item.artistName = QStringLiteral("Abba");
    item.title = QStringLiteral("Waterloo");
    CLookupCache cache;
    // Refused because no transaction is open. The same call with the same cache succeeds in the
    // block below, where the caller holds one.
    EXPECT_EQ(CMusicRecord().SaveItem(catalog.db(), item, -1, cache), -1);
    EXPECT_EQ(Count(catalog.db()), 0);
    {
        CTransaction transaction(*catalog.db());
        EXPECT_NE(CMusicRecord().SaveItem(catalog.db(), item, -1, cache), -1);
        // Not committed: rolled back with the transaction, lookup value included.
    }
    EXPECT_EQ(Count(catalog.db()), 0);
    // The id shows that the rollback took the artist too: in an empty table "Zappa" gets 1,
    // whereas a leftover "Abba" would have pushed it to 2.
    EXPECT_EQ(FindOrCreateLookup(catalog.db(), Lookups::Artists, QStringLiteral("Zappa")).Value(), 1);
}
