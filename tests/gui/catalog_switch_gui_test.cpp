// Changing catalogs in the window: after Open or New Database the panes start from the root of
// the catalog now open, wherever the user was; after a failed open nothing of the old catalog
// stays on screen and the commands that need a catalog are off.
#include "TestSupport.h"
#include "Utf8.h"
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"

#include "document/CollectionDoc.h"
#include "frame/Commands.h"
#include "frame/MainFrame.h"
#include "settings/Settings.h"
#include "storage/MusicRecord.h"
#include "views/BottomView.h"
#include "views/ItemListCtrl.h"
#include "views/LeftView.h"
#include "views/TopView.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace GuiTestSupport;

namespace {

using TestSupport::S;

// The fifth field puts a post in the recycle bin, so the catalog has two live posts and one
// deleted one. That is why a freshly opened window is expected to list 2.
const QList<FixtureItem> kItems = {
    {S("Mira Osterholt"), S("Coastline"), 2001, S("Folk")},
    {S("Amber Coast"), S("Tide"), 2004, S("Pop")},
    {S("Gone Band"), S("Binned"), 1975, S("Rock"), true},
};

// Goes through a click on the tree node, so the window changes folder the way it does for a user.
void ClickFolder(CMainFrame &frame, const QString &text)
{
    ClickTreeNode(frame.Tree(), FindTreeNode(frame.Tree(), text));
}

// The window shows the root of the open catalog and nothing of any other.
void ExpectRootOf(CMainFrame &frame, CCollectionDoc &doc, int listed)
{
    // An ASSERT in a void helper leaves only the helper. The calling test carries on, with the
    // failure already recorded.
    const QTreeWidgetItem *current = frame.Tree().currentItem();
    ASSERT_NE(current, nullptr);
    // indexOfTopLevelItem gives -1 for a node inside a branch, so an artist folder fails here as
    // surely as a second top-level node does.
    EXPECT_EQ(frame.Tree().indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(current)), 0) << "not the root";
    // The caption reads "Music" in the recycle bin as well, so it proves the root only together
    // with the IsRecycleBin check below.
    EXPECT_EQ(frame.List().Caption(), S("Music"));
    EXPECT_FALSE(doc.IsRecycleBin());
    EXPECT_TRUE(doc.GetFilter().IsEmpty());
    // The rows in the model and the count in the status text are checked separately, since one
    // could be renewed while the other still shows the old catalog.
    EXPECT_EQ(frame.List().List().model()->rowCount(), listed);
    EXPECT_EQ(frame.DisplayedCountText(), QStringLiteral("Displayed Posts: %1").arg(listed));
}

} // namespace

TEST(CatalogSwitch, OpenAndNewStartFromTheRootWhereverTheUserWas)
{
    // Both commands are run from both kinds of starting place: a folder that sets a filter, and
    // the recycle bin.
    const struct
    {
        const char *name;
        int command;
        const char *folder;
    } cases[] = {
        {"open from an artist folder", ID_FILE_OPEN, "Mira Osterholt"},
        {"open from the recycle bin", ID_FILE_OPEN, "Recycle Bin"},
        {"new from an artist folder", ID_FILE_NEW, "Mira Osterholt"},
        {"new from the recycle bin", ID_FILE_NEW, "Recycle Bin"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps the catalog, the settings and the selected folder of
        // one case out of the next.
        CMainWindowFixture fixture(kItems);
        const QString other = fixture.Path(S("other.muf"));
        // The other catalog's item 1 is not Mira Osterholt's: a folder filter left over would show it.
        ASSERT_TRUE(MakeCatalog(other, fixture.Settings().CatalogPassword(),
                                {{S("Zora Vale"), S("Northern Lights"), 1999, S("Jazz")},
                                 {S("Zora Vale"), S("Snow"), 2000, S("Jazz")}}));
        CMainFrame &frame = fixture.Create();
        QSignalSpy newPost(&frame, &CMainFrame::newItemRequested); // the item dialog listens so
        fixture.Show();
        ClickFolder(frame, S(c.folder));
        // Confirms that the click really left the root. Without this, the check after the switch
        // could pass with nothing having changed.
        ASSERT_EQ(frame.List().Caption(), S(c.folder) == S("Recycle Bin") ? S("Music") : S(c.folder));

        const bool isNew = c.command == ID_FILE_NEW;
        // The answer has to be queued before the command is triggered, because the command asks
        // the chooser for a path while it runs.
        fixture.chooser.answers = {isNew ? fixture.Path(S("new.muf")) : other};
        frame.Action(c.command)->trigger();
        // A new catalog lists 0 posts; the other one lists its 2 posts by Zora Vale.
        ExpectRootOf(frame, fixture.Doc(), isNew ? 0 : 2);
        EXPECT_EQ(frame.TotalCountText(), QStringLiteral("Total Posts: %1").arg(isNew ? 0 : 2));

        // Insert opens a new post, and a post saved now is listed.
        frame.List().List().setFocus();
        TestSupport::PressKey(Qt::Key_Insert);
        // The spy counts the request itself, so the test needs no item dialog. Exactly one signal
        // is expected per key press.
        EXPECT_EQ(newPost.count(), 1);
        MusicItem item;
        item.artistName = S("Amber Coast");
        item.title = S("First");
        // The -1 passed in stands for a post that has no id yet; a -1 coming back would mean that
        // it was not saved.
        ASSERT_NE(fixture.Doc().GetMusicRecord().SaveItem(fixture.Doc().GetDatabase(), item, -1), -1);
        // The post was saved behind the window's back, so the list has to be told to read again.
        // The count then goes from 0 to 1, or from 2 to 3. A leftover filter on Mira Osterholt
        // would hide this Amber Coast post.
        frame.List().OnRefresh();
        EXPECT_EQ(frame.DisplayedCountText(), QStringLiteral("Displayed Posts: %1").arg(isNew ? 1 : 3));
    }
}

TEST(CatalogSwitch, AFailedOpenLeavesNoGhostOfTheClosedCatalog)
{
    CMainWindowFixture fixture(kItems);
    const QString foreign = fixture.Path(S("notes.muf"));
    // The name ends like a catalog's but the content is plain text, so the refusal has to come
    // from looking into the file.
    TestSupport::WriteFile(foreign, "Artist;Title\nABBA;Gold\n");
    CMainFrame &frame = fixture.Start();
    // Starts in a folder with one row, so that a filter, a row or a caption left behind would show
    // up below.
    ClickFolder(frame, S("Amber Coast"));
    ASSERT_EQ(frame.List().List().model()->rowCount(), 1);

    fixture.chooser.answers = {foreign};
    frame.Action(ID_FILE_OPEN)->trigger();

    ASSERT_EQ(fixture.sink.messages.size(), 1);
    EXPECT_TRUE(fixture.sink.messages.first().startsWith(foreign + S(" is not a Calyx Music catalog: it is a text file.")))
        << qPrintable(fixture.sink.messages.first());
    // The old catalog is closed even though the new one was refused: the window ends with no
    // database, not with the previous one.
    EXPECT_EQ(fixture.Doc().GetDatabase(), nullptr);
    QTreeWidget &tree = frame.Tree();
    // Both top-level nodes stay without a catalog, but the artist folders below the root must be
    // gone.
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), S("Music"));
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
    ExpectRootOf(frame, fixture.Doc(), 0);
    EXPECT_EQ(frame.TotalCountText(), S("Total Posts: 0"));
    EXPECT_EQ(frame.Detail().CurrentItem(), -1);
    for (int id : {ID_NEW_POST, ID_EDIT_POST, ID_DELETE_POST, ID_SEARCH, ID_COMPACT_DATABASE, ID_EXPORT_XML, ID_PRINT_ALL,
                   ID_LIST_ARTIST})
        EXPECT_FALSE(frame.Action(id)->isEnabled()) << id;
    // Open and New need no catalog, and they are the way out of this state.
    EXPECT_TRUE(frame.Action(ID_FILE_OPEN)->isEnabled());
    EXPECT_TRUE(frame.Action(ID_FILE_NEW)->isEnabled());

    // The refused file is never remembered as the last catalog.
    fixture.Stop();
    // Read after Stop, so that anything stored while the window closes is covered too.
    EXPECT_NE(fixture.Settings().LastDatabase(), foreign);
}

TEST(CatalogSwitch, ADamagedCatalogIsMarkedReadOnlyAndItsEditingCommandsAreOff)
{
    CMainWindowFixture fixture(kItems);
    {
        // Overwrite bytes in the music table's first page, which opening does not read.
        fixture.Create();
        // Belongs to the running window; neither it nor a statement made from it may be used after
        // Stop.
        CDatabase *db = fixture.Doc().GetDatabase();
        CStatement root = db->Prepare(S("SELECT rootpage FROM sqlite_master WHERE name = 'music'"));
        ASSERT_TRUE(root.Next());
        const qint64 page = root.ColumnInt(0);
        CStatement size = db->Prepare(S("PRAGMA page_size"));
        ASSERT_TRUE(size.Next());
        const qint64 pageSize = size.ColumnInt(0);
        // Drops both prepared statements before the catalog is closed. SQLite does not fully close
        // a connection that still has statements open, and the file is about to be changed
        // directly.
        root = CStatement();
        size = CStatement();
        fixture.Stop();
        // The file object goes out of scope with this block, so the bytes are written out before
        // the catalog is opened again.
        QFile file(fixture.CatalogPath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // SQLite numbers pages from 1, hence page - 1. With page 3 and a page size of 4096 the
        // offset is 2 * 4096 + 2048 = 10240, the middle of that page.
        file.seek((page - 1) * pageSize + pageSize / 2);
        file.write(QByteArray(16, '\x5A'));
    }
    // Forgets what the first run reported, so first() below belongs to the opening of the damaged
    // file.
    fixture.sink.messages.clear();
    CMainFrame &frame = fixture.Start();
    ASSERT_FALSE(fixture.sink.messages.isEmpty());
    EXPECT_TRUE(fixture.sink.messages.first().contains(S("restore it from a backup")))
        << qPrintable(fixture.sink.messages.first());
    auto *pane = frame.statusBar()->findChild<QLabel *>(S("readOnlyPane"));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->text(), S("Read-only"));
    for (int id : {ID_NEW_POST, ID_EDIT_POST, ID_DELETE_POST, ID_UNDO_DELETE, ID_COMPACT_DATABASE, ID_LIST_ARTIST})
        EXPECT_FALSE(frame.Action(id)->isEnabled()) << id;
    // Searching only reads, so it stays available.
    EXPECT_TRUE(frame.Action(ID_SEARCH)->isEnabled());
}

TEST(CatalogSwitch, AReadOnlyCatalogOpensForReadingAndSaysSo)
{
    // File permissions do not stop root from writing, so the catalog would not be read-only.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    CMainWindowFixture fixture(kItems);
    // Must come before Start, since the catalog is opened there.
    QFile::setPermissions(fixture.CatalogPath(), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    CMainFrame &frame = fixture.Start();
    ASSERT_NE(fixture.Doc().GetDatabase(), nullptr);
    EXPECT_EQ(frame.DisplayedCountText(), S("Displayed Posts: 2"));
    auto *pane = frame.statusBar()->findChild<QLabel *>(S("readOnlyPane"));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(pane->isVisible());
    EXPECT_EQ(pane->toolTip(), S("The catalog %1 is read-only.").arg(fixture.CatalogPath()));
    for (int id : {ID_NEW_POST, ID_EDIT_POST, ID_DELETE_POST, ID_COMPACT_DATABASE, ID_LIST_ARTIST})
        EXPECT_FALSE(frame.Action(id)->isEnabled()) << id;
    EXPECT_TRUE(frame.Action(ID_SEARCH)->isEnabled());
    EXPECT_TRUE(frame.Action(ID_EXPORT_XML)->isEnabled());
    // A read-only catalog is no error: the pane and its tooltip tell the user, and no message is
    // raised.
    EXPECT_TRUE(fixture.sink.messages.isEmpty()) << qPrintable(fixture.sink.messages.join(QLatin1Char('\n')));
}

TEST(WindowPlacement, APlacementOffTheScreenOrLargerThanItIsFittedOntoIt)
{
    // The available area leaves out panels and docks, so a fitted window must not lie under them
    // either.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The rectangles are worked out from the real screen, so the cases hold on different monitors.
    // The last one needs an available area of at least 710 by 510 to fit.
    const struct
    {
        const char *name;
        QRect stored;
        bool moved;
    } cases[] = {
        {"on a monitor that is gone", QRect(screen.right() + 2000, 100, 700, 500), true},
        {"above the screen", QRect(100, -3000, 700, 500), true},
        {"larger than the screen and off it", QRect(-9000, -9000, screen.width() + 400, screen.height() + 400), true},
        {"partly off the right edge", QRect(screen.right() - 300, screen.top() + 50, 700, 500), true},
        {"below the bottom edge", QRect(screen.left() + 20, screen.bottom() - 200, 700, 500), true},
        {"taller than the screen, on it", QRect(screen.left(), screen.top(), 700, screen.height() + 200), true},
        {"wholly on the screen", QRect(screen.left() + 10, screen.top() + 10, 700, 500), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CMainWindowFixture fixture(kItems);
        CSettings::WindowPos pos;
        pos.left = c.stored.left();
        pos.top = c.stored.top();
        // Adds the width instead of using QRect::right(), which is one less: a left of 100 and a
        // width of 700 give 800 here, but right() would give 799.
        pos.right = c.stored.left() + c.stored.width();
        pos.bottom = c.stored.top() + c.stored.height();
        fixture.Settings().SetWindowPlacement(pos);
        const QRect placed = fixture.Create().geometry();
        if (c.moved) {
            EXPECT_TRUE(screen.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                                 << placed.height();
            // Each dimension is cut only if it is too large. On a 1920 by 1080 area, a stored 700
            // by 1280 becomes 700 by 1080, while 700 by 500 keeps its size and is only moved.
            EXPECT_EQ(placed.size(), c.stored.size().boundedTo(screen.size()));
        } else {
            EXPECT_EQ(placed, c.stored);
        }
    }
}
