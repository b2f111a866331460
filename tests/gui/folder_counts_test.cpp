/*
 * Checks the post counts that a View menu option adds to the names in the folder tree. Each test
 * starts a main window on four fixed posts, one of them in the recycle bin, and switches the tree
 * to artist folders. The tests then trigger the command and look nodes up by their full text, so
 * "Kestrel Avenue" and "Kestrel Avenue (2)" are different nodes to them. The option is also read
 * back from the settings.
 */
#include "Utf8.h"
#include "gui_MainWindowFixture.h"

#include "document/CollectionDoc.h"
#include "frame/Commands.h"
#include "frame/MainFrame.h"
#include "settings/Settings.h"
#include "views/ItemListModel.h"
#include "views/LeftView.h"
#include "views/TopView.h"

#include <QAction>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

using TestSupport::S;

class FolderCountsTest : public ::testing::Test
{
protected:
    // The fifth value puts "Gone" in the recycle bin. That leaves two posts for Kestrel Avenue,
    // one for Moss Garden and one in the bin.
    CMainWindowFixture fixture{{{S("Kestrel Avenue"), S("Night Drive"), 2001, S("Pop")},
                                {S("Kestrel Avenue"), S("Daybreak"), 2003, S("Pop")},
                                {S("Kestrel Avenue"), S("Gone"), 2004, S("Pop"), true},
                                {S("Moss Garden"), S("Lichen"), 2002, S("Ambient")}}};

    void SetUp() override
    {
        fixture.Start();
        Frame().Action(ID_FOLDER_ARTISTS)->trigger();
    }
    CMainFrame &Frame() { return fixture.Frame(); }
    QAction *CountsCommand() { return FindMenuAction(Frame(), {S("&View"), S("&Folders"), S("Show &Counts")}); }
};

TEST_F(FolderCountsTest, TheOptionShowsEachFoldersPostsOutsideTheRecycleBin)
{
    ASSERT_NE(CountsCommand(), nullptr);
    EXPECT_NE(FindTreeNode(Frame().Tree(), S("Kestrel Avenue")), nullptr); // off at first
    CountsCommand()->trigger();
    EXPECT_NE(FindTreeNode(Frame().Tree(), S("Kestrel Avenue (2)")), nullptr);
    EXPECT_NE(FindTreeNode(Frame().Tree(), S("Moss Garden (1)")), nullptr);
    EXPECT_NE(FindTreeNode(Frame().Tree(), S("Recycle Bin (1)")), nullptr);
    // The top node counts 2 + 1 = 3 posts; the one in the bin is left out.
    EXPECT_TRUE(Frame().Tree().topLevelItem(0)->text(0).endsWith(S(" (3)")));
    EXPECT_TRUE(fixture.Settings().ShowFolderCounts());

    // A counted folder lists its posts under its own name.
    ClickTreeNode(Frame().Tree(), FindTreeNode(Frame().Tree(), S("Kestrel Avenue (2)")));
    EXPECT_EQ(Frame().List().Caption(), S("Kestrel Avenue"));
    EXPECT_EQ(Frame().List().Model().rowCount(), 2);

    CountsCommand()->trigger();
    EXPECT_NE(FindTreeNode(Frame().Tree(), S("Kestrel Avenue")), nullptr);
    EXPECT_FALSE(fixture.Settings().ShowFolderCounts());
}

TEST_F(FolderCountsTest, TheCountsFollowASave)
{
    CountsCommand()->trigger();
    MusicItem item;
    item.artistName = S("Moss Garden");
    item.title = S("Spores");
    // The id -1 asks for a new post, and a returned -1 means that the save failed.
    ASSERT_NE(fixture.Doc().GetMusicRecord().SaveItem(fixture.Doc().GetDatabase(), item, -1), -1);
    // The post was saved past the window's own commands, so the tree is refreshed explicitly
    // before its count goes from 1 to 2.
    Frame().RefreshAll();
    EXPECT_NE(FindTreeNode(Frame().Tree(), S("Moss Garden (2)")), nullptr);
}

} // namespace
