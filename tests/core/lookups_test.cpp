/*
 * Exercises the lookup lists, which hold names such as artists, genres and persons under numeric
 * ids. Each test starts with an empty temporary catalog, creates values directly or by adding
 * posts, and reads them back by name, by id or as filled lists. Throughout, -1 means that there is
 * no value or that a save failed. Deleted rows stay in their table with a flag, so the tests count
 * active and flagged rows separately.
 */
#include "TempCatalog.h"

#include "storage/Lookups.h"
#include "storage/MusicRecord.h"

#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

TEST(FindOrCreateLookup, FindsActiveValuesWithoutCaseAndCreatesOthers)
{
    CTempCatalog catalog;
    CDatabase *db = catalog.db();
    // An empty name is no value: it gives -1 and, as the count after it shows, leaves no blank row
    // behind.
    EXPECT_EQ(FindOrCreateLookup(db, Lookups::Artists, QString()).Value(), -1);
    EXPECT_EQ(CDatabaseEx::CountFlagged(db, Lookups::Artists.Table(), Lookups::Artists.DeletedColumn(), false), 0);

    const qint32 abba = FindOrCreateLookup(db, Lookups::Artists, QStringLiteral("abba")).Value();
    ASSERT_NE(abba, -1);
    const qint32 bjork = FindOrCreateLookup(db, Lookups::Artists, QStringLiteral("Björk")).Value();
    const qint32 inch = FindOrCreateLookup(db, Lookups::Artists, QStringLiteral("The 12\" Band")).Value();
    // SQLite's own NOCASE folds ASCII letters only, so finding "BJÖRK" under "Björk" needs a
    // comparison that knows Unicode. The name with a double quote must get through unchanged as
    // well.
    const struct
    {
        QString name;
        qint32 expected;
    } cases[] = {
        {QStringLiteral("ABBA"), abba},
        {QStringLiteral("BJÖRK"), bjork},
        {QStringLiteral("the 12\" band"), inch},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FindOrCreateLookup(db, Lookups::Artists, c.name).Value(), c.expected) << qPrintable(c.name);
    EXPECT_EQ(GetLookupName(db, Lookups::Artists, abba), QStringLiteral("abba")) << "the first spelling stays";

    // A deleted value is not found again: a new active row is made and the old one stays deleted.
    const qint32 rock = FindOrCreateLookup(db, Lookups::Categories, QStringLiteral("Rock")).Value();
    // With false as the last argument the row is flagged and kept, which is why one deleted row
    // can still be counted at the end.
    ASSERT_TRUE(CDatabaseEx::SetRecordDeleted(db, rock, Lookups::Categories.Table(), Lookups::Categories.IdColumn(),
                                              Lookups::Categories.DeletedColumn(), false));
    const qint32 newRock = FindOrCreateLookup(db, Lookups::Categories, QStringLiteral("Rock")).Value();
    EXPECT_NE(newRock, rock);
    EXPECT_EQ(CDatabaseEx::CountFlagged(db, Lookups::Categories.Table(), Lookups::Categories.DeletedColumn(), true), 1);
}

TEST(Lookups, TreeComboAndUsageLists)
{
    CTempCatalog catalog;
    CDatabase *db = catalog.db();
    CMusicRecord record;
    // Returns the new post's id. The genre goes in by name, so the three spellings of pop share
    // one row, named after the first.
    const auto add = [&](const QString &genre) {
        MusicItem item;
        item.title = QStringLiteral("t");
        item.genreName = genre;
        return record.AddItem(db, item);
    };
    add(QStringLiteral("pop"));
    add(QStringLiteral("Pop"));
    const qint32 binned = add(QStringLiteral("POP"));
    ASSERT_TRUE(record.DeleteItem(db, binned, false));
    add(QStringLiteral("Ambient"));
    add(QStringLiteral("Électro"));
    // No post uses this value, yet it belongs in the tree, the combo and the usage list; the
    // deleted one after it belongs in none of them.
    const qint32 unused = SaveLookupName(db, Lookups::Categories, -1, QStringLiteral("blues"));
    const qint32 gone = SaveLookupName(db, Lookups::Categories, -1, QStringLiteral("Gone"));
    ASSERT_TRUE(CDatabaseEx::SetRecordDeleted(db, gone, Lookups::Categories.Table(), Lookups::Categories.IdColumn(),
                                              Lookups::Categories.DeletedColumn(), false));

    QVector<FolderData> folders;
    ASSERT_TRUE(FillLookupTree(db, Lookups::Categories, FOLDER_GENRE, false, folders));
    QStringList names;
    for (const FolderData &folder : folders) {
        names << folder.name;
        EXPECT_EQ(folder.kind, FOLDER_GENRE);
    }
    // Sorting by bytes would put "Électro" after "pop", since its first letter lies beyond ASCII.
    // The expected order sorts it among the e's.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Ambient"), QStringLiteral("blues"), QStringLiteral("Électro"),
                                  QStringLiteral("pop")}));

    QVector<LookupValue> values;
    ASSERT_TRUE(FillLookupCombo(db, Lookups::Categories, false, values));
    EXPECT_EQ(values.size(), 4);

    QVector<LookupUsage> usage;
    ASSERT_TRUE(FillLookupUsageList(db, QStringLiteral("music"), QStringLiteral("cat_id"), Lookups::Categories, false,
                                    usage));
    // The usage list has the same order as the tree, so index 1 is blues and index 3 is pop. The
    // checks below read by these positions and need all four entries.
    ASSERT_EQ(usage.size(), 4);
    EXPECT_EQ(usage[1].name, QStringLiteral("blues"));
    EXPECT_EQ(usage[1].count, 0);
    EXPECT_EQ(usage[1].id, unused);
    EXPECT_EQ(usage[3].name, QStringLiteral("pop"));
    EXPECT_EQ(usage[3].count, 3) << "items in the recycle bin count too";
    EXPECT_EQ(CountReferences(db, QStringLiteral("music"), QStringLiteral("cat_id"), usage[3].id), 3);
}

TEST(Lookups, NamesByIdAndRenames)
{
    CTempCatalog catalog;
    CDatabase *db = catalog.db();
    EXPECT_EQ(GetLookupName(db, Lookups::Persons, 42), QString());
    EXPECT_EQ(GetLookupName(nullptr, Lookups::Persons, 1), QString());
    const qint32 id = SaveLookupName(db, Lookups::Persons, -1, QStringLiteral("Ann"));
    // Saving under an existing id renames the row and returns the same id, so references to it
    // stay valid.
    EXPECT_EQ(SaveLookupName(db, Lookups::Persons, id, QStringLiteral("Anna")), id);
    EXPECT_EQ(GetLookupName(db, Lookups::Persons, id), QStringLiteral("Anna"));
    // An id without a row makes the save fail with -1; the caller does not get a fresh id.
    EXPECT_EQ(SaveLookupName(db, Lookups::Persons, 999, QStringLiteral("x")), -1);
}
