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

class CNoRows final : public IRowSink
{
public:
    void AddRow(qint32, const QString *, int) override {}
};

qint64 Pragma(CDatabase &db, const QString &sql)
{
    CStatement stmt = db.Prepare(sql);
    return stmt.Next() ? stmt.ColumnInt(0) : -1;
}

// Flips 16 bytes in the middle of the music table's first page, which opening never reads.
void DamageMusicTable(CTempCatalog &catalog)
{
    const qint64 root = Pragma(*catalog.db(), QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'music'"));
    const qint64 pageSize = Pragma(*catalog.db(), QStringLiteral("PRAGMA page_size"));
    ASSERT_GT(root, 1);
    catalog.Close();
    TestSupport::DamagePage(catalog.path(), root, pageSize, 16);
}

} // namespace

TEST(DamagedCatalog, TheFirstMalformedReadStopsEveryWrite)
{
    CTempCatalog catalog;
    ASSERT_TRUE(catalog.IsOpen());
    const CMusicRecord record;
    MusicItem item;
    item.artistName = QStringLiteral("Artist");
    item.title = QStringLiteral("Title");
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(record.SaveItem(catalog.db(), item, -1), -1);
    DamageMusicTable(catalog);
    const QByteArray damaged = FileHash(catalog.path());

    ASSERT_TRUE(catalog.Reopen()) << qPrintable(catalog.sink().messages.join(QLatin1Char('\n')));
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
        EXPECT_TRUE(catalog.db()->ErrorText().contains(QStringLiteral("is damaged and open for reading only")))
            << qPrintable(catalog.db()->ErrorText());
    }
    catalog.Close();
    EXPECT_EQ(FileHash(catalog.path()), damaged) << "the damaged file was written";
}

TEST(DamagedCatalog, AReadThatMeetsTheDamageFailsAndIsNeverAMissingPost)
{
    CTempCatalog catalog;
    ASSERT_TRUE(catalog.IsOpen());
    const CMusicRecord record;
    MusicItem item;
    item.artistName = QStringLiteral("Artist");
    item.title = QStringLiteral("Title");
    CTrackArray tracks(2);
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(record.SaveItemWithTracks(catalog.db(), item, -1, tracks), -1);
    DamageMusicTable(catalog);
    ASSERT_TRUE(catalog.Reopen()) << qPrintable(catalog.sink().messages.join(QLatin1Char('\n')));

    const struct
    {
        const char *name;
        std::function<CResult<bool>()> read;
        int reported; // messages in the one error format
    } reads[] = {
        {"load", [&] { MusicItem loaded; return record.LoadItem(catalog.db(), 1, loaded); }, 1},
        {"load with tracks", [&] {
             MusicItem loaded;
             CTrackArray loadedTracks;
             return record.LoadItemWithTracks(catalog.db(), 1, loaded, loadedTracks);
         }, 1},
        {"exists", [&] { return record.ItemExists(catalog.db(), 1); }, 0},
    };
    for (const auto &r : reads) {
        SCOPED_TRACE(r.name);
        catalog.sink().messages.clear();
        const CResult<bool> read = r.read();
        EXPECT_FALSE(read.IsOk());
        EXPECT_TRUE(read.Error().contains(QStringLiteral("is damaged"))) << qPrintable(read.Error());
        EXPECT_EQ(catalog.sink().messages.size(), r.reported) << qPrintable(catalog.sink().messages.join(QLatin1Char('\n')));
    }

    catalog.Close();
    QTemporaryDir home;
    const TestSupport::CliRun get =
        TestSupport::RunCli(home, {QStringLiteral("--password"), catalog.password(), QStringLiteral("get"),
                                   catalog.path(), QStringLiteral("1")});
    EXPECT_EQ(get.exitCode, 1);
    EXPECT_TRUE(get.errors.contains(QStringLiteral("The catalog %1 is damaged (").arg(catalog.path())))
        << qPrintable(get.errors);
    EXPECT_FALSE(get.errors.contains(QStringLiteral("No item"))) << qPrintable(get.errors);
}
