/*
 * Tests the main window as a whole: start-up, folder filtering, header sorting, column choice,
 * deletion and undo, stored settings and focus movement. A test acts through the tree, the list, a
 * menu or a key, then reads the result from the list's cells, the caption, the count texts and the
 * detail pane, which have to agree with one another. The window does not exist until the test asks
 * for it: Start() brings it up ready for use, while Create() leaves it hidden so that a test can
 * connect to signals or look at the loading state first.
 */
#include "Utf8.h"
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"
#include "gui_SamplePosts.h"

#include "document/CollectionDoc.h"
#include "frame/Commands.h"
#include "frame/MainFrame.h"
#include "settings/Settings.h"
#include "views/BottomView.h"
#include "views/ItemListCtrl.h"
#include "views/ItemListModel.h"
#include "views/LeftView.h"
#include "views/SortHeaderCtrl.h"
#include "views/TopView.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

using TestSupport::S;

// In the start order the live posts are Amber Coast with Harbour (2001) and Tide (2004), Milo &
// Wren with Harbour (1987) and Zora Vale with Northern Lights (1999); Binned lies in the recycle
// bin. An artist and a title each occur twice, so the second sort key has something to decide.
const QList<FixtureItem> kItems = SamplePosts();

class MainWindowTest : public ::testing::Test
{
protected:
    CMainWindowFixture fixture{kItems};

    CMainFrame &Frame() { return fixture.Frame(); }
    CTopView &List() { return Frame().List(); }
    CItemListCtrl &ListCtrl() { return List().List(); }
    QStringList Column(int column) { return ColumnTexts(ListCtrl(), column); }
    void ClickFolder(const QString &text)
    {
        ClickTreeNode(Frame().Tree(), FindTreeNode(Frame().Tree(), text));
    }
    // The ASSERT leaves only this helper, not the calling test, which goes on with the failure
    // recorded.
    void Trigger(const QStringList &menuPath)
    {
        QAction *action = FindMenuAction(Frame(), menuPath);
        ASSERT_NE(action, nullptr) << menuPath.join(QLatin1Char('>')).toStdString();
        action->trigger();
    }
};

TEST_F(MainWindowTest, StartUpSelectsTheRootAndListsTheItemsOutsideTheRecycleBin)
{
    fixture.Start();

    QTreeWidgetItem *root = Frame().Tree().currentItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->text(0), S("Music - fixture.muf"));
    EXPECT_EQ(List().Caption(), S("Music"));
    EXPECT_EQ(ListCtrl().model()->columnCount(), 3);
    EXPECT_EQ(Column(0),
              QStringList({S("Amber Coast"), S("Amber Coast"), S("Milo & Wren"), S("Zora Vale")}));
    EXPECT_EQ(Column(1).at(0), S("Harbour")); // the second key of the default order
    EXPECT_EQ(Frame().DisplayedCountText(), S("Displayed Posts: 4"));
    EXPECT_EQ(Frame().TotalCountText(), S("Total Posts: 4"));
    // The list and the detail pane both start on the first row without a click.
    EXPECT_EQ(List().SelectedItem(), List().Model().ItemId(0));
    EXPECT_EQ(Frame().Detail().CurrentItem(), List().Model().ItemId(0));
    EXPECT_EQ(Frame().windowTitle(), S("Calyx Music 1.10"));
}

TEST_F(MainWindowTest, StartUpNotifiesTreeListStatusBarAndDetailPaneInOrder)
{
    // The window is built but not yet shown, which leaves time to connect before the first
    // selection is made.
    fixture.Create();
    QStringList flow;
    int announced = 0;
    QObject::connect(&Frame().Tree(), &QTreeWidget::currentItemChanged, [&](QTreeWidgetItem *node) {
        flow << QStringLiteral("tree %1").arg(node ? node->text(0) : QString());
    });
    QObject::connect(&Frame().Tree(), &CLeftView::folderSelected,
                     [&](int kind, const FolderData *folder) {
                         EXPECT_EQ(kind, 0);
                         EXPECT_EQ(folder, nullptr);
                         // Counted apart from the flow list, so the test fixes how often the
                         // folder is announced but not when.
                         ++announced;
                     });
    QObject::connect(&List(), &CTopView::displayedCountChanged,
                     [&](qint64 n) { flow << QStringLiteral("displayed %1").arg(n); });
    QObject::connect(&List(), &CTopView::totalCountChanged,
                     [&](qint64 n) { flow << QStringLiteral("total %1").arg(n); });
    QObject::connect(&List(), &CTopView::selChanged, [&](qint32 id) {
        // Writes 1 when the selected post is the one in row 0 and 0 otherwise, so the expected
        // text does not depend on the id the database gave it.
        flow << QStringLiteral("detail %1").arg(id == List().Model().ItemId(0) ? 1 : 0);
    });

    fixture.Show();

    // The tree selects the root, the list fills and reports, then the detail pane follows;
    // the program's own selection announces the folder once.
    EXPECT_EQ(flow, QStringList({S("tree Music - fixture.muf"), S("displayed 4"), S("total 4"),
                                 S("detail 1")}));
    EXPECT_EQ(announced, 1);
}

// A large catalog takes a while to list: the window, the tree and the loading state come first.
TEST_F(MainWindowTest, TheWindowShowsAtOnceAndTheListFillsAfter)
{
    fixture.Create();
    // Looks through all labels of the status bar, so it does not matter which of them carries the
    // message. It compares texts only and does not ask whether the label is visible.
    const auto statusShows = [this](const QString &text) {
        for (const QLabel *label : Frame().statusBar()->findChildren<QLabel *>()) {
            if (label->text() == text)
                return true;
        }
        return false;
    };

    // The test does not wait between this call and the checks, so they see the window while the
    // list is still empty.
    Frame().ShowWithPlacement();
    EXPECT_TRUE(Frame().isVisible());
    EXPECT_TRUE(Frame().IsLoading());
    EXPECT_GT(Frame().Tree().topLevelItemCount(), 0);
    EXPECT_EQ(ListCtrl().model()->rowCount(), 0);
    EXPECT_TRUE(statusShows(S("Loading...")));

    // Waiting runs the event loop, which lets the loading go on and finish.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Frame().IsLoading(); }));
    EXPECT_EQ(ListCtrl().model()->rowCount(), 4);
    EXPECT_EQ(Frame().DisplayedCountText(), S("Displayed Posts: 4"));
    EXPECT_TRUE(statusShows(S("Ready")));
    EXPECT_FALSE(statusShows(S("Loading...")));
}

TEST_F(MainWindowTest, ChoosingAFolderFiltersTheList)
{
    fixture.Start();

    // A folder narrows the displayed count to 1 but leaves the total at 4, the posts outside the
    // recycle bin. In the recycle bin the total counts the deleted posts instead.
    ClickFolder(S("Milo & Wren"));
    EXPECT_EQ(Column(1), QStringList({S("Harbour")}));
    EXPECT_EQ(List().Caption(), S("Milo & Wren")); // the ampersand shows once
    EXPECT_EQ(Frame().DisplayedCountText(), S("Displayed Posts: 1"));
    EXPECT_EQ(Frame().TotalCountText(), S("Total Posts: 4"));

    ClickFolder(S("Recycle Bin"));
    EXPECT_EQ(Column(1), QStringList({S("Binned")}));
    EXPECT_EQ(List().Caption(), S("Music"));
    EXPECT_EQ(Frame().TotalCountText(), S("Total Posts: 1"));

    // Regrouping rebuilds only the tree; the list keeps the recycle bin until a node is picked.
    Trigger({S("&View"), S("&Folders"), S("&Genres")});
    EXPECT_EQ(Frame().Tree().currentItem(), nullptr);
    EXPECT_NE(FindTreeNode(Frame().Tree(), S("Jazz")), nullptr);
    EXPECT_EQ(FindTreeNode(Frame().Tree(), S("Zora Vale")), nullptr);
    EXPECT_EQ(Column(1), QStringList({S("Binned")}));

    ClickFolder(S("Pop"));
    EXPECT_EQ(Column(1), QStringList({S("Harbour"), S("Tide")}));

    // Show All clears the folder's filter and keeps the caption.
    Trigger({S("&View"), S("&Show All")});
    EXPECT_EQ(Frame().DisplayedCountText(), S("Displayed Posts: 4"));
    EXPECT_EQ(List().Caption(), S("Pop"));
}

TEST_F(MainWindowTest, HeaderClicksAlternateTheDirectionWithTheNeighbourAsSecondKey)
{
    fixture.Start();
    // The years identify the rows because each occurs once, while titles and artists repeat.
    struct Case
    {
        int column;
        const char *order;
        QStringList years;
        Qt::SortOrder arrow;
    };
    // The start order is ascending, so the first header sort is descending.
    const Case cases[] = {
        {1, "title DESC, year DESC", {S("2004"), S("1999"), S("2001"), S("1987")}, Qt::DescendingOrder},
        {1, "title ASC, year ASC", {S("1987"), S("2001"), S("1999"), S("2004")}, Qt::AscendingOrder},
        {2, "year DESC, title DESC", {S("2004"), S("2001"), S("1999"), S("1987")}, Qt::DescendingOrder},
        {0, "artist_name ASC, title ASC", {S("2001"), S("2004"), S("1987"), S("1999")}, Qt::AscendingOrder},
    };
    CSortHeaderCtrl &header = ListCtrl().Header();
    for (const Case &c : cases) {
        ClickHeader(header, c.column);
        EXPECT_EQ(fixture.Doc().GetOrderBy(), S(c.order));
        EXPECT_EQ(Column(2), c.years) << c.order;
        EXPECT_EQ(header.sortIndicatorSection(), c.column) << c.order;
        EXPECT_EQ(header.sortIndicatorOrder(), c.arrow) << c.order;
    }
}

TEST_F(MainWindowTest, HidingEveryColumnStillReportsTheCounts)
{
    fixture.Start();
    for (const char *title : {"Artist", "Title", "Record Year"})
        Trigger({S("&View"), S("&Columns"), S(title)});

    // With no column left the model still has its rows, so the counts must not depend on there
    // being a cell to read.
    EXPECT_EQ(ListCtrl().model()->columnCount(), 0);
    EXPECT_EQ(Frame().DisplayedCountText(), S("Displayed Posts: 4"));
    EXPECT_EQ(Frame().TotalCountText(), S("Total Posts: 4"));

    // Genre is now the only column and therefore has index 0. The genres come in the start order
    // of the posts.
    Trigger({S("&View"), S("&Columns"), S("Genre")});
    EXPECT_EQ(Column(0), QStringList({S("Pop"), S("Pop"), S("Folk"), S("Jazz")}));
}

TEST_F(MainWindowTest, DeleteMovesToTheRecycleBinAndUndoDeleteRestores)
{
    fixture.Start();
    ClickRow(ListCtrl(), 0); // Amber Coast, Harbour
    const qint32 harbour = List().SelectedItem();

    // Answering No must leave the post where it is; the same key is then pressed again with Yes.
    AnswerNextMessageBox(QMessageBox::No);
    PressKey(ListCtrl(), Qt::Key_Delete);
    EXPECT_EQ(Frame().DisplayedCountText(), S("Displayed Posts: 4"));

    AnswerNextMessageBox(QMessageBox::Yes);
    PressKey(ListCtrl(), Qt::Key_Delete);
    EXPECT_EQ(Column(1), QStringList({S("Tide"), S("Harbour"), S("Northern Lights")}));
    EXPECT_EQ(Frame().TotalCountText(), S("Total Posts: 3"));

    ClickFolder(S("Recycle Bin"));
    EXPECT_EQ(Column(1), QStringList({S("Harbour"), S("Binned")}));
    ClickRow(ListCtrl(), 0);
    // The id stays the same in the recycle bin, which tells this Harbour from the one by Milo &
    // Wren.
    ASSERT_EQ(List().SelectedItem(), harbour);
    Frame().Action(ID_UNDO_DELETE)->trigger();
    EXPECT_EQ(Column(1), QStringList({S("Binned")}));

    // Inside the recycle bin a delete is for good; an empty list selects nothing.
    AnswerNextMessageBox(QMessageBox::Yes);
    // No click comes before this key: once Harbour has left, the selection is on Binned, the one
    // row remaining.
    PressKey(ListCtrl(), Qt::Key_Delete);
    EXPECT_EQ(ListCtrl().model()->rowCount(), 0);
    EXPECT_EQ(Frame().TotalCountText(), S("Total Posts: 0"));
    // The pane reports -1 when it has no post to show.
    EXPECT_EQ(Frame().Detail().CurrentItem(), -1);

    ClickFolder(S("Music - fixture.muf"));
    // Four again: Harbour came back through the undo, and only Binned is gone for good.
    EXPECT_EQ(Frame().DisplayedCountText(), S("Displayed Posts: 4"));
}

TEST_F(MainWindowTest, SettingsPersistAcrossARestartOfTheWindow)
{
    fixture.Start();
    Trigger({S("&View"), S("&Columns"), S("Record Year")});
    CSortHeaderCtrl &header = ListCtrl().Header();
    // Sections are sized by logical index but moved by visual position. Artist is logical section
    // 0, so its 150 pixels are still found under index 0 after Title has moved in front of it.
    header.resizeSection(0, 150);
    header.moveSection(0, 1); // Title first
    ClickHeader(header, 1);   // Title is last now: Artist is the second key
    Trigger({S("&View"), S("&Folders"), S("&Genres")});
    Frame().setGeometry(60, 70, 720, 520); // within the test screen, so it stays as it is

    // A second Start() replaces the window, so references such as header must not be used from
    // here on; the new header is fetched below.
    fixture.Start();

    CSortHeaderCtrl &restored = ListCtrl().Header();
    EXPECT_EQ(ListCtrl().model()->columnCount(), 2);
    EXPECT_EQ(restored.logicalIndex(0), 1);
    EXPECT_EQ(restored.sectionSize(0), 150);
    EXPECT_EQ(fixture.Doc().GetOrderBy(), S("title DESC, artist_name DESC"));
    EXPECT_EQ(restored.sortIndicatorSection(), 1);
    // Only titles are compared here. With the artist descending as well, the first Harbour is by
    // Milo & Wren and the second by Amber Coast.
    EXPECT_EQ(Column(1), QStringList({S("Tide"), S("Northern Lights"), S("Harbour"), S("Harbour")}));
    EXPECT_NE(FindTreeNode(Frame().Tree(), S("Jazz")), nullptr);
    EXPECT_EQ(Frame().geometry().size(), QSize(720, 520));
    EXPECT_EQ(fixture.Settings().LastDatabase(), fixture.CatalogPath());
    EXPECT_EQ(fixture.Settings().ColumnShow(S("Record Year"), 1), 0);
}

TEST_F(MainWindowTest, F6MovesTheFocusBetweenThePanes)
{
    fixture.Start();
    TestSupport::FocusOn(&Frame().Tree());
    // The focus starts in the tree and goes round through the list and the detail pane back to the
    // tree. Shift+F6 then steps backwards, from the tree to the detail pane.
    QWidget *expected[] = {&ListCtrl(), &Frame().Detail(), &Frame().Tree()};
    for (QWidget *pane : expected) {
        PressKey(Frame(), Qt::Key_F6);
        EXPECT_TRUE(pane->hasFocus());
    }
    PressKey(Frame(), Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_TRUE(Frame().Detail().hasFocus());
}

} // namespace
