/*
 * Checks undo and redo of catalog commands by comparing whole table contents as text. A test that
 * undoes something follows one path: a CRowsRecorder is made, the command changes the database,
 * Finish gives the recorded step, and CUndoStack takes it by Push. The recorder has to be made
 * first, because the earlier rows are gone once the command has run. The fixture gives each test
 * an open catalog with sample posts, whose ids choose what is recorded and changed.
 */
#include "SamplePosts.h"
#include "TempCatalog.h"

#include "storage/ItemBatch.h"
#include "storage/ItemChange.h"
#include "storage/Lookups.h"
#include "storage/MusicRecord.h"
#include "undo/RowsStep.h"
#include "undo/UndoStack.h"

#include <functional>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

class UndoTest : public ::testing::Test
{
protected:
    CTempCatalog catalog;
    CMusicRecord record;
    QVector<qint32> ids;

    void SetUp() override
    {
        ASSERT_TRUE(catalog.IsOpen());
        ids = TestSupport::AddSamplePosts(catalog.db(), 3, {QStringLiteral("One"), QStringLiteral("Two")});
    }
    // Every row of a table as text, in row order.
    QStringList Rows(const QString &table)
    {
        QStringList rows;
        // SELECT * takes in every column, so a change in a column that no test names still shows
        // in a comparison. The fixed order by rowid makes two dumps of equal data equal line by
        // line.
        CStatement stmt = catalog.db()->Prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        while (stmt.Next()) {
            QStringList cells;
            // Nulls get a text of their own, or an undo that put back an empty string in place of
            // a null would go unnoticed.
            for (int i = 0; i < stmt.ColumnCount(); ++i)
                cells << (stmt.ColumnIsNull(i) ? QStringLiteral("<null>") : stmt.ColumnText(i));
            rows << cells.join(QLatin1Char('|'));
        }
        return rows;
    }
    QStringList Posts() { return Rows(QStringLiteral("music")) + Rows(QStringLiteral("tracks")); }
    MusicItem Load(qint32 id)
    {
        MusicItem item;
        EXPECT_TRUE(record.LoadItem(catalog.db(), id, item).Value());
        return item;
    }
};

TEST_F(UndoTest, EveryKindOfCommandIsUndoneAndDoneAgainExactly)
{
    struct Case
    {
        const char *name; // as the Edit menu shows it
        std::function<QVector<RowGroup>()> groups;
        // True for the two saving commands. New posts have no id before the command runs, so "Save
        // 2 Posts" can name no groups and relies on this flag alone.
        bool watchNewPosts;
        // Returns void because the ASSERT_ macros need that. One that fails in here leaves just
        // the command, and the loop goes on to its own checks.
        std::function<void()> command;
        QString table = QStringLiteral("music"); // what else the command changes
    };
    const Case cases[] = {
        {"Save Post", [&] { return PostGroups({ids[0]}, true); }, true,
         [&] {
             MusicItem item = Load(ids[0]);
             item.title = QStringLiteral("Edited");
             CTrackArray tracks(1);
             tracks[0].title = QStringLiteral("Only");
             ASSERT_NE(record.SaveItemWithTracks(catalog.db(), item, ids[0], tracks, {}), -1);
         }},
        {"Save 2 Posts", [] { return QVector<RowGroup>(); }, true,
         [&] {
             for (const char *title : {"New A", "New B"}) {
                 MusicItem item;
                 item.artistName = QStringLiteral("Artist 0");
                 item.title = QLatin1String(title);
                 CTrackArray tracks(1);
                 tracks[0].title = QStringLiteral("Track");
                 ASSERT_NE(record.SaveItemWithTracks(catalog.db(), item, -1, tracks), -1);
             }
         }},
        {"Delete 2 Posts", [&] { return PostGroups({ids[0], ids[2]}, false); }, false,
         [&] { ASSERT_TRUE(ItemBatch::DeleteItems(catalog.db(), record, {ids[0], ids[2]}, false)); }},
        {"Restore Post", [&] { return PostGroups({ids[1]}, false); }, false,
         [&] { ASSERT_TRUE(record.RestoreItem(catalog.db(), ids[1])); }},
        {"Remove 2 Posts", [&] { return PostGroups({ids[1], ids[2]}, true); }, false,
         [&] { ASSERT_TRUE(ItemBatch::DeleteItems(catalog.db(), record, {ids[1], ids[2]}, true)); }},
        {"Change 3 Posts", [&] { return PostGroups(ids, false); }, false,
         [&] {
             ItemChange change;
             change.fields = {{QStringLiteral("location_name"), QStringLiteral("Shelf")},
                              {QStringLiteral("notes"), QStringLiteral("signed")}};
             QString error;
             ASSERT_EQ(ApplyItemChange(catalog.db(), ids, change, &error), 3) << error.toStdString();
         }},
        {"Change Artist list", [] { return QVector<RowGroup>{WholeTable(Lookups::Artists)}; }, false,
         [&] {
             const CResult<qint32> artist = FindOrCreateLookup(catalog.db(), Lookups::Artists, QStringLiteral("Artist 1"));
             ASSERT_TRUE(artist.IsOk());
             ASSERT_NE(SaveLookupName(catalog.db(), Lookups::Artists, artist.Value(), QStringLiteral("Renamed")), -1);
         },
         QStringLiteral("music_artists")},
    };
    for (const Case &entry : cases) {
        // Undoing the restore puts the post back in the bin, and it stays there for the cases that
        // follow. "Remove 2 Posts" and "Change 3 Posts" therefore also cover a post that is
        // already in the bin.
        if (QLatin1String(entry.name) == QLatin1String("Restore Post"))
            ASSERT_TRUE(record.DeleteItem(catalog.db(), ids[1], false)); // into the bin first
        const QStringList before = Posts() + Rows(entry.table);
        CRowsRecorder recorder(catalog.db(), entry.groups(), entry.watchNewPosts);
        entry.command();
        const QStringList after = Posts() + Rows(entry.table);
        // Guards the checks below: a command that changed nothing would make every later
        // comparison pass without proving anything.
        ASSERT_NE(after, before) << entry.name;
        CUndoStack stack;
        // A post command is named by its verb and how many posts it changed.
        const QString name = QString::fromLatin1(entry.name);
        // For "Delete 2 Posts" the first word gives "Delete", and only a recorded count of 2
        // rebuilds the full name, so the name check below tests the count as well. The artist list
        // case counts no posts and hands its name through unchanged.
        stack.Push(recorder.Finish([&](int count) {
            return entry.table == QLatin1String("music") ? PostsCommandName(name.section(QLatin1Char(' '), 0, 0), count)
                                                         : name;
        }));
        ASSERT_TRUE(stack.CanUndo()) << entry.name;
        EXPECT_EQ(stack.UndoName(), QLatin1String(entry.name));
        QString why;
        ASSERT_TRUE(stack.Undo(*catalog.db(), &why)) << entry.name << why.toStdString();
        EXPECT_EQ(Posts() + Rows(entry.table), before) << entry.name;
        EXPECT_EQ(stack.RedoName(), QLatin1String(entry.name));
        ASSERT_TRUE(stack.Redo(*catalog.db(), &why)) << entry.name << why.toStdString();
        EXPECT_EQ(Posts() + Rows(entry.table), after) << entry.name;
        // Shows that a step still works after a full round of undo and redo, and leaves the data
        // as the next case expects to find it.
        ASSERT_TRUE(stack.Undo(*catalog.db(), &why)) << entry.name;
        EXPECT_EQ(Posts() + Rows(entry.table), before) << entry.name;
    }
}

TEST_F(UndoTest, APostChangedSinceIsNotOverwrittenAndNothingIsUndone)
{
    CRowsRecorder recorder(catalog.db(), PostGroups(ids, false), false);
    ItemChange change;
    change.fields = {{QStringLiteral("grade"), QStringLiteral("9")}};
    QString why;
    ASSERT_EQ(ApplyItemChange(catalog.db(), ids, change, &why), 3);
    CUndoStack stack;
    stack.Push(recorder.Finish([](int count) { return PostsCommandName(QStringLiteral("Change"), count); }));

    // Another program renames one of the posts.
    const auto other = catalog.db()->OpenAnother(&why);
    ASSERT_TRUE(other);
    CStatement rename = other->Prepare(QStringLiteral("UPDATE music SET title = 'Theirs' WHERE music_id = ?"));
    rename.BindInt(1, ids[1]);
    ASSERT_TRUE(rename.Execute());
    // Lets go of the other connection's statement before Undo writes through the first one, since
    // in SQLite a statement still under way can hold a lock on the database.
    rename = CStatement();

    // Taken after the rename, so the other program's title is part of what the refused undo must
    // leave alone.
    const QStringList before = Posts();
    EXPECT_FALSE(stack.Undo(*catalog.db(), &why));
    // The message is expected to say "Title 1", not the "Theirs" that the database holds for the
    // renamed post by now.
    EXPECT_TRUE(why.contains(QStringLiteral("Title 1"))) << why.toStdString();
    EXPECT_EQ(Posts(), before);
    // This post was not renamed, yet its grade stays 9: one conflicting post holds back the whole
    // step, not just its own row.
    EXPECT_EQ(Load(ids[0]).grade, 9);
    EXPECT_TRUE(stack.CanUndo()); // still there, for when the user has looked
    EXPECT_FALSE(stack.CanRedo());
}

TEST_F(UndoTest, ACommandThatChangedNothingIsNotRecorded)
{
    CRowsRecorder recorder(catalog.db(), PostGroups(ids, true), true);
    CUndoStack stack;
    // No command runs between the recorder and Finish, so Push gets a result without changes and
    // must not make an undo entry of it.
    stack.Push(recorder.Finish([](int) { return QStringLiteral("Nothing"); }));
    EXPECT_FALSE(stack.CanUndo());
}

TEST_F(UndoTest, ANewCommandForgetsWhatWasUndone)
{
    CUndoStack stack;
    QString why;
    // The first round puts the post in the bin and undoes that, which leaves a step to redo. The
    // second round deletes it for good, and pushing that step must drop the waiting redo. The undo
    // after the loop must then bring the post back.
    for (int i = 0; i < 2; ++i) {
        CRowsRecorder recorder(catalog.db(), PostGroups({ids[0]}, false), false);
        ASSERT_TRUE(ItemBatch::DeleteItems(catalog.db(), record, {ids[0]}, i == 1));
        stack.Push(recorder.Finish([](int) { return QStringLiteral("Step"); }));
        if (i == 0)
            ASSERT_TRUE(stack.Undo(*catalog.db(), &why));
    }
    EXPECT_FALSE(stack.CanRedo());
    ASSERT_TRUE(stack.Undo(*catalog.db(), &why)) << why.toStdString();
    EXPECT_TRUE(record.ItemExists(catalog.db(), ids[0]).Value());
}

} // namespace
