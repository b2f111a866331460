// Every write the catalog refuses is reported with the reason and changes nothing: deleting,
// undoing a delete, deleting for good, restoring, compacting and saving.
#include "TempCatalog.h"

#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"

#include <functional>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

// Each case returns true if its write succeeded, so the loop can expect false from all of them.
// Item 1 is live and serves delete and save; item 2 is in the recycle bin and serves undo and
// delete for good.
TEST(FailedWrite, EveryRefusedWriteIsReportedAndChangesNothing)
{
    const CMusicRecord record;
    const struct
    {
        const char *name;
        std::function<bool(CDatabase *)> write;
    } cases[] = {
        {"delete", [&record](CDatabase *db) { return record.DeleteItem(db, 1, false); }},
        {"undo delete", [&record](CDatabase *db) { return record.RestoreItem(db, 2); }},
        {"delete for good", [&record](CDatabase *db) { return record.DeleteItem(db, 2, true); }},
        {"compact", [](CDatabase *db) { return CDatabaseEx::CompactCatalog(db); }},
        {"save", [&record](CDatabase *db) {
             MusicItem item;
             item.artistName = QStringLiteral("New Artist");
             item.title = QStringLiteral("New");
             // SaveItem() returns an id, or -1 on failure. Passing 1 changes the existing item,
             // while the -1 passed in the setup below adds a new one.
             return record.SaveItem(db, item, 1) != -1;
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new catalog for each case gives the ids 1 and 2 again and an empty message list.
        CTempCatalog catalog;
        ASSERT_TRUE(catalog.IsOpen());
        MusicItem item;
        item.artistName = QStringLiteral("Artist");
        item.title = QStringLiteral("Kept");
        ASSERT_EQ(record.SaveItem(catalog.db(), item, -1), 1);
        ASSERT_EQ(record.SaveItem(catalog.db(), item, -1), 2);
        ASSERT_TRUE(record.DeleteItem(catalog.db(), 2, false));
        // What a read-only medium or a full disk does to every change.
        ASSERT_TRUE(catalog.db()->Execute(QStringLiteral("PRAGMA query_only = 1")));

        EXPECT_FALSE(c.write(catalog.db()));
        ASSERT_EQ(catalog.sink().messages.size(), 1) << qPrintable(catalog.sink().messages.join(QLatin1Char('\n')));
        EXPECT_EQ(catalog.sink().kinds.first(), MessageKind::Error);
        EXPECT_TRUE(catalog.sink().messages.first().startsWith(
            QStringLiteral("The catalog %1 is read-only.").arg(catalog.path())))
            << qPrintable(catalog.sink().messages.first());

        // Counting only reads, which query_only still allows. One live and one recycled item means
        // that neither was moved, removed or added.
        EXPECT_EQ(record.CountItems(catalog.db(), false), 1);
        EXPECT_EQ(record.CountItems(catalog.db(), true), 1);
        MusicItem kept;
        ASSERT_TRUE(record.LoadItem(catalog.db(), 1, kept).Value());
        EXPECT_EQ(kept.title, QStringLiteral("Kept"));
    }
}
