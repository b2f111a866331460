// The Search command, Show All and the Lists commands in the running main window.
#include "Utf8.h"
#include "gui_MainWindowFixture.h"
#include "gui_modal.h"
#include "gui_SearchDialogs.h"

#include "editor/ListManagerDlg.h"
#include "editor/ListValueDlg.h"
#include "frame/MainFrame.h"
#include "views/BottomView.h"
#include "views/ItemListCtrl.h"
#include "views/LeftView.h"
#include "views/SearchDlg.h"
#include "views/TopView.h"
#include "gui_Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;
using namespace GuiTest;

namespace {

using TestSupport::S;

// The last two items start in the recycle bin, so the normal list holds four. "Old Tide" shares
// its artist and year with "Tide", which exposes a search that ignores the bin. "Harbour" occurs
// twice under different artists, so a title search should give two rows.
const QList<FixtureItem> kItems = {
    {S("Amber Coast"), S("Tide"), 1999, S("Pop")},
    {S("Amber Coast"), S("Harbour"), 2001, S("Pop")},
    {S("Zora Vale"), S("Northern Lights"), 1999, S("Jazz")},
    {S("Milo & Wren"), S("Harbour"), 1987, S("Folk")},
    {S("Amber Coast"), S("Old Tide"), 1999, S("Pop"), true},
    {S("Gone Band"), S("Binned"), 1975, S("Rock"), true},
};

class SearchFrameTest : public ::testing::Test
{
protected:
    void SetUp() override { fixture.Start(); }

    CMainFrame &Frame() { return fixture.Frame(); }
    CTopView &List() { return Frame().List(); }
    // Texts come in the order of the rows, so comparing with a list also checks the sorting.
    QStringList Titles() { return ColumnTexts(List().List(), 1); }
    void ClickFolder(const QString &text) { ClickTreeNode(Frame().Tree(), FindTreeNode(Frame().Tree(), text)); }

    // Ctrl+F, then the patterns, OR between them when asked, and OK.
    void Search(const QList<PatternInput> &patterns)
    {
        // Registered before the key press, because Ctrl+F opens the dialog modally and does not
        // return until it is closed. The patterns are copied into the handler.
        HandleNextModalOf<CSearchDlg>([patterns](CSearchDlg *search) {
            for (const PatternInput &pattern : patterns)
                AddPattern(*search, pattern);
            ClickOk(*search);
        });
        PressKey(List().List(), Qt::Key_F, Qt::ControlModifier);
    }

    CMainWindowFixture fixture{kItems};
};

TEST_F(SearchFrameTest, SearchReplacesTheFolderFilterAndShowAllClearsIt)
{
    ClickFolder(S("Zora Vale"));
    ASSERT_EQ(Titles(), QStringList(S("Northern Lights")));

    Search({{S("Year"), S("1999")}});
    // "Tide" lies outside the chosen folder, so finding it shows that the folder filter was
    // replaced, not narrowed. "Old Tide" is also from 1999 but stays hidden in the bin.
    EXPECT_EQ(Titles(), QStringList({S("Tide"), S("Northern Lights")}));
    // The caption keeps the folder's name even though the rows no longer come from that folder
    // alone.
    EXPECT_EQ(List().Caption(), S("Zora Vale"));
    EXPECT_EQ(Frame().DisplayedCountText(), S("Displayed Posts: 2"));

    PressKey(List().List(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Titles().size(), 4);
    EXPECT_EQ(List().Caption(), S("Zora Vale"));
}

TEST_F(SearchFrameTest, SearchInTheRecycleBinLooksAtDeletedItemsOnly)
{
    ClickFolder(S("Recycle Bin"));
    Search({{S("Artist"), S("Amber Coast")}});
    // Amber Coast has three items, and only the deleted one may appear while the bin is open.
    EXPECT_EQ(Titles(), QStringList(S("Old Tide")));
}

TEST_F(SearchFrameTest, SearchWithoutPatternsKeepsTheList)
{
    ClickFolder(S("Zora Vale"));
    // OK with no patterns must not act as an empty filter, which would show all four items.
    Search({});
    EXPECT_EQ(Titles(), QStringList(S("Northern Lights")));
}

TEST_F(SearchFrameTest, EditMenuSearchFindsAPartOfATitle)
{
    QAction *search = FindMenuAction(Frame(), {S("&Edit"), S("&Search")});
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->isEnabled());
    HandleNextModalOf<CSearchDlg>([](CSearchDlg *dialog) {
        AddPattern(*dialog, {S("Title"), S("HARB"), true});
        ClickOk(*dialog);
    });
    search->trigger();
    EXPECT_EQ(Titles(), QStringList({S("Harbour"), S("Harbour")}));
}

TEST_F(SearchFrameTest, ListContextMenuFindOpensTheSearch)
{
    QStringList texts;
    // Capturing texts by reference is fine because the handler runs while sendEvent below is still
    // blocked in the menu.
    HandleNextModal([&texts](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        ASSERT_NE(menu, nullptr);
        QAction *find = nullptr;
        for (QAction *action : menu->actions()) {
            texts << action->text();
            if (action->text() == S("&Find\tCtrl+F"))
                find = action;
        }
        ASSERT_NE(find, nullptr);
        // The menu's own handler is already in use, so a second one is set for the dialog before
        // the click that opens it.
        HandleNextModalOf<CSearchDlg>([](CSearchDlg *dialog) {
            AddPattern(*dialog, {S("Year"), S("1987")});
            ClickOk(*dialog);
        });
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(find).center());
    });
    // In a scroll area the viewport receives the mouse and context menu events, so the event is
    // sent there with a position relative to it.
    QWidget *viewport = List().List().viewport();
    const QPoint pos = viewport->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &event);
    EXPECT_EQ(texts.first(), S("&New Post"));
    EXPECT_EQ(Titles(), QStringList(S("Harbour")));
}

TEST_F(SearchFrameTest, RenamedArtistShowsAtOnceInTheListAndTheTree)
{
    QAction *artists = FindMenuAction(Frame(), {S("&Lists"), S("&Artist")});
    ASSERT_NE(artists, nullptr);
    ASSERT_TRUE(artists->isEnabled());
    HandleNextModalOf<CListManagerDlg>([](CListManagerDlg *manager) {
        auto *view = manager->findChild<QTableView *>(QStringLiteral("valueList"));
        const QModelIndexList found =
            view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, S("Amber Coast"), 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // The usage count is 3 because it includes the deleted "Old Tide", while the list shows
        // only two items by this artist.
        EXPECT_EQ(view->model()->index(found.first().row(), 1).data().toString(), S("3"));
        view->selectRow(found.first().row());
        // This handler answers the value dialog nested inside the list manager, and so must be set
        // before the edit button is clicked.
        HandleNextModalOf<CListValueDlg>([](CListValueDlg *value) {
            auto *edit = value->findChild<QLineEdit *>(QStringLiteral("valueEdit"));
            TestSupport::ReplaceText(edit, S("Cobalt Shore"));
            ClickOk(*value);
        });
        QTest::mouseClick(manager->findChild<QPushButton *>(QStringLiteral("editButton")), Qt::LeftButton);
        // Closing the manager lets the trigger call below return, and only then are the list and
        // tree checked.
        QTest::mouseClick(manager->findChild<QPushButton *>(QStringLiteral("closeButton")), Qt::LeftButton);
    });
    artists->trigger();

    EXPECT_EQ(ColumnTexts(List().List(), 0).count(S("Cobalt Shore")), 2);
    EXPECT_EQ(ColumnTexts(List().List(), 0).count(S("Amber Coast")), 0);
    EXPECT_NE(FindTreeNode(Frame().Tree(), S("Cobalt Shore")), nullptr);
    EXPECT_EQ(FindTreeNode(Frame().Tree(), S("Amber Coast")), nullptr);
    // The detail view is polled because its text may arrive later than the list and the tree.
    EXPECT_TRUE(QTest::qWaitFor([this] { return Frame().Detail().toPlainText().contains(S("Cobalt Shore")); }));
}

} // namespace
