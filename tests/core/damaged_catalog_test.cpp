// A catalog found damaged is not written to any more: the first malformed read turns the
// connection read-only and says to restore a backup; later saves and deletes are refused.
#include "CliRunner.h"
#include "TempCatalog.h"
#include "TestSupport.h"

#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;
using TestSupport::FileHash;

namespace {

// Throws the rows away: the test that uses it looks only at whether the listing fails and what is
// reported.
class CNoRows final : public IRowSink
{
public:
    void AddRow(qint32, const QString *, int) override {}
};

// Gives the first column of the first row, or -1 when there is none. It takes any SQL that yields
// a number, and DamageTable uses it for a SELECT as well.
qint64 Pragma(CDatabase &db, const QString &sql)
{
    CStatement stmt = db.Prepare(sql);
    return stmt.Next() ? stmt.ColumnInt(0) : -1;
}

// Flips 16 bytes in the middle of the table's first page, which opening never reads.
void DamageTable(CTempCatalog &catalog, const char *table)
{
    const qint64 root = Pragma(*catalog.db(), QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'")
                                                  .arg(QLatin1String(table)));
    const qint64 pageSize = Pragma(*catalog.db(), QStringLiteral("PRAGMA page_size"));
    // Page 1 holds the file header and the schema, which have to stay readable for the catalog to
    // open at all. The check also catches the -1 of a table name that does not exist. An ASSERT
    // returns only from this function, so callers wrap the call in ASSERT_NO_FATAL_FAILURE.
    ASSERT_GT(root, 1);
    // Both numbers are read through the connection, so it closes only now, before the file is
    // changed underneath it.
    catalog.Close();
    TestSupport::DamagePage(catalog.path(), root, pageSize, 16);
}

MusicItem Post()
{
    MusicItem item;
    item.artistName = QStringLiteral("Artist");
    item.title = QStringLiteral("Title");
    return item;
}

// Five posts of two tracks, so that the first page of each table holds rows where the damage falls.
void AddPosts(CTempCatalog &catalog)
{
    for (int i = 0; i < 5; ++i) {
        CTrackArray tracks(2);
        ASSERT_NE(CMusicRecord().SaveItemWithTracks(catalog.db(), Post(), -1, tracks), -1);
    }
}

} // namespace

TEST(DamagedCatalog, TheFirstMalformedReadStopsEveryWrite)
{
    CTempCatalog catalog;
    ASSERT_TRUE(catalog.IsOpen());
    const CMusicRecord record;
    const MusicItem item = Post();
    ASSERT_NO_FATAL_FAILURE(AddPosts(catalog));
    ASSERT_NO_FATAL_FAILURE(DamageTable(catalog, "music"));
    // Taken after the damage and before reopening; the hash at the end is compared with this one,
    // not with the intact file.
    const QByteArray damaged = FileHash(catalog.path());

    ASSERT_TRUE(catalog.Reopen()) << qPrintable(catalog.sink().messages.join(QLatin1Char('\n')));
    // Opening does not notice the damage. Without this check the refusals below could come from a
    // catalog that was read-only from the start.
    EXPECT_FALSE(catalog.db()->IsReadOnly());
    CNoRows rows;
    EXPECT_FALSE(record.FillItemList(catalog.db(), rows, QStringLiteral("title ASC"), false, ItemFilter(),
                                     {QStringLiteral("title")}));
    ASSERT_EQ(catalog.sink().messages.size(), 1);
    const QString found = catalog.sink().messages.first();
    EXPECT_TRUE(found.startsWith(QStringLiteral("The catalog %1 is damaged (").arg(catalog.path()))) << qPrintable(found);
    EXPECT_TRUE(found.contains(QStringLiteral("open for reading only"))) << qPrintable(found);
    EXPECT_TRUE(found.contains(QStringLiteral("restore it from a backup"))) << qPrintable(found);
    EXPECT_TRUE(catalog.db()->IsReadOnly());

    // Each entry returns true if its write went through. The ids 1 to 3 are posts that AddPosts
    // saved, so a refusal is not just a missing item.
    const struct
    {
        const char *name;
        std::function<bool()> write;
    } writes[] = {
        {"save", [&] { return record.SaveItem(catalog.db(), item, -1) != -1; }},
        {"delete", [&] { return record.DeleteItem(catalog.db(), 1, false); }},
        {"delete for good", [&] { return record.DeleteItem(catalog.db(), 2, true); }},
        {"restore", [&] { return record.RestoreItem(catalog.db(), 3); }},
        {"a lookup value", [&] {
             return catalog.db()->Execute(QStringLiteral("INSERT INTO persons (person_name) VALUES ('x')"));
         }},
    };
    for (const auto &w : writes) {
        SCOPED_TRACE(w.name);
        EXPECT_FALSE(w.write());
        // Read straight after the write, since the text belongs to the connection and the next
        // statement may replace it.
        EXPECT_TRUE(catalog.db()->ErrorText().contains(QStringLiteral("is damaged and open for reading only")))
            << qPrintable(catalog.db()->ErrorText());
    }
    catalog.Close();
    EXPECT_EQ(FileHash(catalog.path()), damaged) << "the damaged file was written";
}

TEST(DamagedCatalog, AReadThatMeetsTheDamageFailsAndIsNeverAMissingPost)
{
    const CMusicRecord record;
    // The result can say three things: yes, no, or failed. A damaged page must give the third,
    // because a "no" would tell the caller that the post does not exist.
    const struct
    {
        const char *table; // the one damaged
        const char *read;
        std::function<CResult<bool>(CDatabase *)> run;
        // 0 for the existence check, which hands its error back in the result and sends no message
        // to the sink.
        int reported; // messages in the one error format
    } cases[] = {
        {"music", "load", [&](CDatabase *db) { MusicItem loaded; return record.LoadItem(db, 1, loaded); }, 1},
        {"music", "exists", [&](CDatabase *db) { return record.ItemExists(db, 1); }, 0},
        {"tracks", "load with tracks", [&](CDatabase *db) {
             MusicItem loaded;
             CTrackArray tracks;
             return record.LoadItemWithTracks(db, 1, loaded, tracks);
         }, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + ", " + c.read);
        // A catalog for each case, since the damage stays in the file and the cases hit different
        // tables.
        CTempCatalog catalog;
        ASSERT_TRUE(catalog.IsOpen());
        ASSERT_NO_FATAL_FAILURE(AddPosts(catalog));
        ASSERT_NO_FATAL_FAILURE(DamageTable(catalog, c.table));
        ASSERT_TRUE(catalog.Reopen()) << qPrintable(catalog.sink().messages.join(QLatin1Char('\n')));
        // Drops what saving and reopening may have reported, so the count below covers this one
        // read.
        catalog.sink().messages.clear();

        const CResult<bool> read = c.run(catalog.db());
        EXPECT_FALSE(read.IsOk());
        EXPECT_TRUE(read.Error().contains(QStringLiteral("is damaged"))) << qPrintable(read.Error());
        EXPECT_EQ(catalog.sink().messages.size(), c.reported) << qPrintable(catalog.sink().messages.join(QLatin1Char('\n')));

        // The command line tool then opens the same damaged file on its own and has to come to the
        // same answer for post 1.
        catalog.Close();
        QTemporaryDir home;
        const TestSupport::CliRun get = TestSupport::RunCli(
            home, {QStringLiteral("--password"), catalog.password(), QStringLiteral("get"), catalog.path(), QStringLiteral("1")});
        EXPECT_EQ(get.exitCode, 1);
        EXPECT_TRUE(get.errors.contains(QStringLiteral("The catalog %1 is damaged (").arg(catalog.path())))
            << qPrintable(get.errors);
        // "No item" would present the unreadable post as one that was never there.
        EXPECT_FALSE(get.errors.contains(QStringLiteral("No item"))) << qPrintable(get.errors);
    }
}

TEST(DamagedCatalog, InfoThatCannotCountAListFails)
{
    CTempCatalog catalog;
    ASSERT_TRUE(catalog.IsOpen());
    ASSERT_NO_FATAL_FAILURE(AddPosts(catalog));
    // Only the artists table is hit, so the listing of counts fails on one of its entries.
    ASSERT_NO_FATAL_FAILURE(DamageTable(catalog, "music_artists"));
    QTemporaryDir home;
    const TestSupport::CliRun info =
        TestSupport::RunCli(home, {QStringLiteral("--password"), catalog.password(), QStringLiteral("info"), catalog.path()});
    EXPECT_EQ(info.exitCode, 1);
    EXPECT_TRUE(info.errors.contains(QStringLiteral("The catalog %1 is damaged (").arg(catalog.path())))
        << qPrintable(info.errors);
    // -1 stands for a count that failed; it must end in the error and exit code above and not be
    // printed as if it were a number of artists.
    EXPECT_FALSE(info.lines.contains(QStringLiteral("music_artists=-1"))) << qPrintable(info.lines.join(QLatin1Char('\n')));
}
