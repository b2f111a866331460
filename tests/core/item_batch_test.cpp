/*
 * Checks that a list can be limited to chosen posts and that batch operations on several posts
 * take effect completely or not at all. Each test starts with five sample posts, changes some
 * through ItemBatch or CMusicRecord, and reads the outcome back through Listed, which collects the
 * ids that FillItemList hands to a sink.
 */
#include "SamplePosts.h"
#include "TempCatalog.h"

#include "storage/ItemBatch.h"
#include "storage/MusicRecord.h"
#include "storage/RowSink.h"

#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

class CIdSink final : public IRowSink
{
public:
    QVector<qint32> ids;
    void BeginRows(int) override { ids.clear(); }
    void AddRow(qint32 id, const QString *, int) override { ids << id; }
    void EndRows() override {}
};

class ItemBatchTest : public ::testing::Test
{
protected:
    CTempCatalog catalog;
    CMusicRecord record;
    QVector<qint32> ids;

    void SetUp() override
    {
        ASSERT_TRUE(catalog.IsOpen());
        ids = TestSupport::AddSamplePosts(catalog.db(), 5);
    }
    // Lists the recycle bin or the normal posts by title. The sample titles rise with the ids, so
    // the expected lists are in id order.
    QVector<qint32> Listed(bool recycle, const ItemFilter &filter = ItemFilter())
    {
        CIdSink sink;
        EXPECT_TRUE(record.FillItemList(catalog.db(), sink, QStringLiteral("title ASC"), recycle, filter,
                                        {QStringLiteral("title")}));
        return sink.ids;
    }
};

TEST_F(ItemBatchTest, OnlyTheChosenPostsAreListedWithTheOtherConditions)
{
    // Deliberately out of order: the choice limits the list but does not sort it.
    const QVector<qint32> chosen{ids[3], ids[0], ids[4]};
    EXPECT_EQ(Listed(false, ItemFilter().OnlyItems(chosen)), QVector<qint32>({ids[0], ids[3], ids[4]}));
    ItemFilter title;
    title.patterns = {{QStringLiteral("title"), QStringLiteral("Title 3"), MatchMode::Equals}};
    EXPECT_EQ(Listed(false, title.OnlyItems(chosen)), QVector<qint32>({ids[3]}));
    // An empty choice means no posts, not an absent condition that would list all five.
    EXPECT_TRUE(Listed(false, ItemFilter().OnlyItems({})).isEmpty());
}

TEST_F(ItemBatchTest, DeleteRestoreAndRemoveSeveralPostsAtOnce)
{
    // The last argument is false for a move to the recycle bin and true for removal for good, as
    // used further down.
    ASSERT_TRUE(ItemBatch::DeleteItems(catalog.db(), record, {ids[1], ids[2]}, false));
    EXPECT_EQ(Listed(true), QVector<qint32>({ids[1], ids[2]}));
    ASSERT_TRUE(ItemBatch::RestoreItems(catalog.db(), record, {ids[1], ids[2]}));
    EXPECT_TRUE(Listed(true).isEmpty());
    ASSERT_TRUE(ItemBatch::DeleteItems(catalog.db(), record, {ids[1], ids[2]}, true));
    EXPECT_EQ(Listed(false), QVector<qint32>({ids[0], ids[3], ids[4]}));
    EXPECT_FALSE(record.ItemExists(catalog.db(), ids[1]).Value());
}

TEST_F(ItemBatchTest, APostThatCannotBeDeletedLeavesEveryOtherAsItWas)
{
    // The second id is gone: nothing of the batch may stay done.
    ASSERT_TRUE(record.DeleteItem(catalog.db(), ids[2], true));
    // ids[1] could be deleted, but the missing ids[2] fails the batch, so ids[1] must be back in
    // the normal list.
    EXPECT_FALSE(ItemBatch::DeleteItems(catalog.db(), record, {ids[1], ids[2], ids[3]}, false));
    EXPECT_TRUE(Listed(true).isEmpty());
    EXPECT_EQ(Listed(false), QVector<qint32>({ids[0], ids[1], ids[3], ids[4]}));
}

} // namespace
