/*
 * Types into the main window's quick filter and checks which posts the list then shows, together
 * with the status counts, selection and focus. The fixture starts an empty catalog, saves four
 * posts straight into its database and refreshes the frame so that the list picks them up. A test
 * then reaches the filter with Ctrl+K, types, and waits until the filter is no longer busy before
 * it reads the list model. That wait is essential, since the answer arrives after the typing and
 * an earlier read could see the previous rows.
 */
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"

#include "document/CollectionDoc.h"
#include "frame/Commands.h"
#include "frame/MainFrame.h"
#include "views/BottomView.h"
#include "views/ItemListCtrl.h"
#include "views/ItemListModel.h"
#include "views/LeftView.h"
#include "views/QuickFilterEdit.h"
#include "views/TopView.h"

#include <QAction>
#include <QFile>
#include <QStatusBar>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

// The literals hold UTF-8 text such as "Björk", so they must be decoded as UTF-8, not Latin-1.
QString S(const char *text)
{
    return QString::fromUtf8(text);
}

struct Post
{
    const char *artist;
    const char *title;
    const char *label;
    const char *labelNumber;
    const char *barcode;
    QList<QPair<const char *, const char *>> tracks; // title, artist
};

// The rows overlap on purpose: "Hunter" occurs in tracks of two posts, and "Kestrel Avenue" is the
// artist of two. Titles are unique, which lets the tests identify posts by title alone. A new post
// changes the totals of 4 expected below.
const Post kPosts[] = {
    {"Björk", "Homogenic", "One Little Indian", "TPLP71", "5016958036421", {{"Hunter", ""}, {"Jóga", ""}}},
    {"Kestrel Avenue", "Night Drive", "Nordic Tone", "NT-004", "", {{"Hunter's Moon", "Guest Singer"}}},
    {"Moss Garden", "Ærø Sessions", "", "", "", {}},
    {"Kestrel Avenue", "Daybreak", "", "", "", {}},
};

class QuickFilterTest : public ::testing::Test
{
protected:
    CMainWindowFixture fixture{{}};

    void SetUp() override
    {
        fixture.Start();
        for (const Post &post : kPosts) {
            MusicItem item;
            item.artistName = S(post.artist);
            item.title = S(post.title);
            item.labelName = S(post.label);
            item.labelNumber = S(post.labelNumber);
            item.barcode = S(post.barcode);
            CTrackArray tracks;
            for (const auto &track : post.tracks) {
                TrackItem entry;
                entry.title = S(track.first);
                entry.artistName = S(track.second);
                tracks.append(entry);
            }
            // The -1 passed in asks for a new post, where a later test passes an existing id to
            // update one. A returned -1 means the save failed, and the assertion then leaves SetUp
            // before the refresh.
            ASSERT_NE(Doc().GetMusicRecord().SaveItemWithTracks(Doc().GetDatabase(), item, -1, tracks), -1);
        }
        // The posts were written behind the frame's back, so the window has to reload to show
        // them.
        Frame().RefreshAll();
    }

    CCollectionDoc &Doc() { return fixture.Doc(); }
    CMainFrame &Frame() { return fixture.Frame(); }
    CTopView &List() { return Frame().List(); }
    CItemListCtrl &ListCtrl() { return List().List(); }

    // The titles the list shows, once the filter has answered.
    QSet<QString> ShownTitles()
    {
        // EXPECT is used because ASSERT cannot be used in a function that returns a value. After a
        // timeout of 20 seconds the rows are still read, and the test is already marked as failed.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !List().IsQuickFilterBusy(); }, 20000));
        // A set makes the comparison independent of the sort order. It would hide duplicate rows,
        // which is why the count text is checked as well in several tests.
        QSet<QString> titles;
        for (int row = 0; row < List().Model().rowCount(); ++row)
            titles << List().Model().CellText(row, 1);
        return titles;
    }
    void TypeFilter(const QString &text)
    {
        // Focus starts in the list so that Ctrl+K is shown to move it. The text is then typed into
        // whatever has focus, and nothing here empties the field first.
        TestSupport::FocusOn(&ListCtrl());
        TestSupport::PressKey(Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(QApplication::focusWidget(), &Frame().QuickFilter());
        TestSupport::TypeText(text);
    }
    int RowOfTitle(const QString &title)
    {
        for (int row = 0; row < List().Model().rowCount(); ++row) {
            if (List().Model().CellText(row, 1) == title)
                return row;
        }
        return -1;
    }
};

TEST_F(QuickFilterTest, EveryWordMustOccurInOneOfTheSearchedFields)
{
    // Words may match in different fields of one post, but all must match the same post: "night
    // indian" finds nothing because "night" is only in Night Drive and "indian" only in the label
    // of Homogenic. "hunternight" is a single word that no field contains. Case, accents and extra
    // spaces do not matter, so "bjork" finds "Björk".
    const struct
    {
        const char *typed;
        QSet<QString> titles;
    } cases[] = {
        {"bjork", {S("Homogenic")}},
        {"BJÖRK homo", {S("Homogenic")}},
        {"hunter", {S("Homogenic"), S("Night Drive")}},
        {"guest singer", {S("Night Drive")}},
        {"tplp", {S("Homogenic")}},
        {"5016958", {S("Homogenic")}},
        {"joga", {S("Homogenic")}},
        {"nordic", {S("Night Drive")}},
        {"nt-004", {S("Night Drive")}},
        {"ÆRO", {S("Ærø Sessions")}},
        {"  kestrel   night ", {S("Night Drive")}},
        {"night indian", {}},
        {"hunternight", {}},
        {"zzz", {}},
        {"", {S("Homogenic"), S("Night Drive"), S("Ærø Sessions"), S("Daybreak")}},
    };
    for (const auto &entry : cases) {
        // Text left by the previous case would otherwise be joined with the new one.
        Frame().QuickFilter().clear();
        TypeFilter(S(entry.typed));
        EXPECT_EQ(ShownTitles(), entry.titles) << entry.typed;
        EXPECT_EQ(Frame().DisplayedCountText(), QStringLiteral("Displayed Posts: %1").arg(entry.titles.size()))
            << entry.typed;
        // The total ignores the filter and stays at 4 even when no post is displayed.
        EXPECT_EQ(Frame().TotalCountText(), QStringLiteral("Total Posts: 4")) << entry.typed;
    }
}

TEST_F(QuickFilterTest, EscapeClearsTheFilterAndASecondOneGoesBackToTheList)
{
    TypeFilter(S("hunter"));
    ASSERT_EQ(ShownTitles().size(), 2);
    TestSupport::PressKey(Qt::Key_Escape);
    EXPECT_TRUE(Frame().QuickFilter().text().isEmpty());
    EXPECT_EQ(ShownTitles().size(), 4);
    EXPECT_EQ(Frame().DisplayedCountText(), S("Displayed Posts: 4"));
    // The field is already empty now, so this Escape has nothing to clear and moves the focus
    // instead.
    TestSupport::PressKey(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), &ListCtrl());
}

TEST_F(QuickFilterTest, FiltersWithinTheCurrentFolder)
{
    Frame().Action(ID_FOLDER_ARTISTS)->trigger();
    QTreeWidgetItem *folder = FindTreeNode(Frame().Tree(), S("Kestrel Avenue"));
    ASSERT_NE(folder, nullptr);
    ClickTreeNode(Frame().Tree(), folder);
    ASSERT_EQ(ShownTitles(), QSet<QString>({S("Night Drive"), S("Daybreak")}));
    TypeFilter(S("hunter"));
    // Homogenic also has a "Hunter" track, but it belongs to another artist, so the folder keeps
    // it out.
    EXPECT_EQ(ShownTitles(), QSet<QString>({S("Night Drive")}));
    EXPECT_EQ(Frame().DisplayedCountText(), S("Displayed Posts: 1"));
}

TEST_F(QuickFilterTest, AChangedPostIsFoundByItsNewTextAfterTheSave)
{
    TypeFilter(S("sunrise"));
    ASSERT_TRUE(ShownTitles().isEmpty());
    const int id = List().Model().AllItemIds().back();
    MusicItem item;
    // The whole item is loaded first, so the save below changes the title and keeps the other
    // fields.
    ASSERT_TRUE(Doc().GetMusicRecord().LoadItem(Doc().GetDatabase(), id, item).Value());
    item.title = S("Sunrise");
    ASSERT_NE(Doc().GetMusicRecord().SaveItem(Doc().GetDatabase(), item, id), -1);
    Frame().RefreshAll();
    // Nothing is typed again: the filter still holds "sunrise", and the refresh must run it
    // against the new text.
    EXPECT_EQ(ShownTitles(), QSet<QString>({S("Sunrise")}));
}

TEST_F(QuickFilterTest, TheCurrentPostStaysCurrentWhileTheFilterChanges)
{
    ClickRow(ListCtrl(), RowOfTitle(S("Night Drive")));
    // The id is kept, not the row, because the row of a post shifts as the filter hides and shows
    // others.
    const qint32 chosen = List().SelectedItem();
    TypeFilter(S("hunter"));
    ASSERT_EQ(ShownTitles().size(), 2);
    EXPECT_EQ(List().SelectedItem(), chosen);
    EXPECT_EQ(Frame().Detail().CurrentItem(), chosen);
    TestSupport::PressKey(Qt::Key_Escape);
    ASSERT_EQ(ShownTitles().size(), 4);
    EXPECT_EQ(List().SelectedItem(), chosen);
    EXPECT_EQ(Frame().Detail().CurrentItem(), chosen);
}

TEST_F(QuickFilterTest, ACatalogItCannotReadIsSaidAndTheListStaysWhole)
{
    // The file goes away under the open window: the filter's own connection cannot open it.
    ASSERT_TRUE(QFile::rename(fixture.CatalogPath(), fixture.Path(S("moved.muf"))));
    TypeFilter(S("hunter"));
    // A failed read must not be taken for "no match", which would leave an empty list.
    EXPECT_EQ(ShownTitles().size(), 4);
    EXPECT_TRUE(Frame().statusBar()->currentMessage().startsWith(S("The quick filter cannot read the catalog")))
        << Frame().statusBar()->currentMessage().toStdString();
    EXPECT_EQ(Frame().DisplayedCountText(), S("Displayed Posts: 4"));
}

} // namespace
