/*
 * Tests what happens when several posts are selected in the list: the status bar count, deletion
 * and undo, sorting, refreshing and export. Posts are followed by id rather than by row, because
 * nearly every action here moves rows; RowOf() turns an id back into its present row. The detail
 * pane and Enter act on the one current post, while delete, undo and export act on the whole
 * selection. Keys are sent without naming a widget, so the list must have the focus before they
 * are pressed.
 */
#include "gui_FileDialogs.h"
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"
#include "gui_ModalHelpers.h"

#include "document/CollectionDoc.h"
#include "frame/Commands.h"
#include "frame/MainFrame.h"
#include "views/BottomView.h"
#include "views/ItemListCtrl.h"
#include "views/ItemListModel.h"
#include "views/LeftView.h"
#include "views/SortHeaderCtrl.h"
#include "views/QuickFilterEdit.h"
#include "views/TopView.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Six posts whose years are in neither the artists' order nor its reverse, so a sort by year
// either way moves every post but the first.
QList<FixtureItem> SixItems()
{
    // By descending year the artists come in the order 0, 4, 2, 5, 3, 1, which the sorting tests
    // below rely on.
    const int years[] = {1995, 1990, 1993, 1991, 1994, 1992};
    QList<FixtureItem> items;
    for (int i = 0; i < 6; ++i)
        items.append({QStringLiteral("Artist %1").arg(i), QStringLiteral("Title %1").arg(i), years[i], S("Pop")});
    return items;
}

class MultiSelectionTest : public ::testing::Test
{
protected:
    CMainWindowFixture fixture{SixItems()};
    QVector<qint32> edited; // what Enter asked the item dialog for

    void SetUp() override
    {
        fixture.Create();
        // Connected between Create() and Show(), so that no request is missed. The ids are
        // collected here in place of a dialog.
        QObject::connect(&Frame(), &CMainFrame::editItemRequested, &Frame(), [this](qint32 id) { edited << id; });
        fixture.Show();
        TestSupport::FocusOn(&ListCtrl());
    }

    CCollectionDoc &Doc() { return fixture.Doc(); }
    CMainFrame &Frame() { return fixture.Frame(); }
    CTopView &List() { return Frame().List(); }
    CItemListCtrl &ListCtrl() { return List().List(); }
    // Gives -1 for an id the list does not show at present, be it filtered out, in the recycle bin
    // or deleted.
    int RowOf(qint32 id)
    {
        for (int row = 0; row < List().Model().rowCount(); ++row) {
            if (List().Model().ItemId(row) == id)
                return row;
        }
        return -1;
    }
    // The id must be in the list, since the row from RowOf() is used without a check.
    QString ArtistOf(qint32 id) { return List().Model().CellText(RowOf(id), 0); }
    void ClickWith(int row, Qt::KeyboardModifiers modifiers)
    {
        const QModelIndex index = ListCtrl().model()->index(row, 0);
        // The rectangle is in viewport coordinates, so the click goes to the viewport; the row has
        // to be scrolled into view.
        QTest::mouseClick(ListCtrl().viewport(), Qt::LeftButton, modifiers, ListCtrl().visualRect(index).center());
    }
    // The pane and Enter act on the current post.
    void ExpectActsOn(qint32 id, const char *after)
    {
        EXPECT_EQ(List().SelectedItem(), id) << after;
        EXPECT_EQ(Frame().Detail().CurrentItem(), id) << after;
        // Emptied first so that the comparison covers this one Enter: exactly one request, for
        // exactly this post. The focus is set again because a menu or header click may have moved
        // it.
        edited.clear();
        TestSupport::FocusOn(&ListCtrl());
        TestSupport::PressKey(Qt::Key_Return);
        EXPECT_EQ(edited, QVector<qint32>({id})) << after;
    }
};

TEST_F(MultiSelectionTest, ShiftAndCtrlSelectSeveralAndTheStatusBarCountsThem)
{
    ClickRow(ListCtrl(), 1);
    // Two steps down from row 1 select rows 1 to 3, and row 3 becomes the current one.
    TestSupport::PressKey(Qt::Key_Down, Qt::ShiftModifier);
    TestSupport::PressKey(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(List().SelectedItems().size(), 3);
    EXPECT_EQ(Frame().SelectedCountText(), S("3 selected"));
    EXPECT_EQ(Frame().Detail().CurrentItem(), List().Model().ItemId(3)); // the pane shows the current one

    ClickWith(5, Qt::ControlModifier);
    EXPECT_EQ(List().SelectedItems().size(), 4);
    EXPECT_EQ(Frame().SelectedCountText(), S("4 selected"));
    // The range runs from the row last clicked, 5, up to 0 and so covers all six posts, including
    // row 4, which was not selected before.
    ClickWith(0, Qt::ShiftModifier);
    EXPECT_EQ(List().SelectedItems().size(), 6);

    ClickRow(ListCtrl(), 2);
    EXPECT_EQ(List().SelectedItems().size(), 1);
    // With a single post selected the count text is empty rather than naming one post.
    EXPECT_TRUE(Frame().SelectedCountText().isEmpty());
    TestSupport::PressKey(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(List().SelectedItems().size(), 6);
    EXPECT_EQ(Frame().SelectedCountText(), S("6 selected"));
}

TEST_F(MultiSelectionTest, DeleteUndoDeleteAndPermanentDeleteActOnEverySelectedPost)
{
    ClickRow(ListCtrl(), 0);
    TestSupport::PressKey(Qt::Key_Down, Qt::ShiftModifier);
    // The ids are kept before the deletion, since the rows below move up and row numbers would
    // then mean other posts.
    const QVector<qint32> chosen = List().SelectedItems();
    ASSERT_EQ(chosen.size(), 2);
    AnswerNextMessageBox(QMessageBox::Yes);
    TestSupport::PressKey(Qt::Key_Delete);
    EXPECT_EQ(Frame().DisplayedCountText(), S("Displayed Posts: 4"));
    for (const qint32 id : chosen)
        EXPECT_EQ(RowOf(id), -1);

    ClickTreeNode(Frame().Tree(), FindTreeNode(Frame().Tree(), S("Recycle Bin")));
    ASSERT_EQ(List().Model().rowCount(), 2);
    // The click in the tree took the focus there, and the next key would otherwise not reach the
    // list.
    TestSupport::FocusOn(&ListCtrl());
    TestSupport::PressKey(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    Frame().Action(ID_UNDO_DELETE)->trigger();
    EXPECT_EQ(List().Model().rowCount(), 0);
    // The flag chooses what is counted: false for the posts outside the recycle bin, true for
    // those in it. All six are back outside.
    EXPECT_EQ(Doc().GetMusicRecord().CountItems(Doc().GetDatabase(), false), 6);

    // Into the bin again, then out of the catalog for good.
    ClickTreeNode(Frame().Tree(), Frame().Tree().topLevelItem(0));
    TestSupport::FocusOn(&ListCtrl());
    ClickRow(ListCtrl(), 0);
    TestSupport::PressKey(Qt::Key_Down, Qt::ShiftModifier);
    TestSupport::PressKey(Qt::Key_Down, Qt::ShiftModifier);
    AnswerNextMessageBox(QMessageBox::Yes);
    TestSupport::PressKey(Qt::Key_Delete);
    ClickTreeNode(Frame().Tree(), FindTreeNode(Frame().Tree(), S("Recycle Bin")));
    ASSERT_EQ(List().Model().rowCount(), 3);
    TestSupport::FocusOn(&ListCtrl());
    TestSupport::PressKey(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    AnswerNextMessageBox(QMessageBox::Yes);
    TestSupport::PressKey(Qt::Key_Delete);
    EXPECT_EQ(List().Model().rowCount(), 0);
    EXPECT_EQ(Doc().GetMusicRecord().CountItems(Doc().GetDatabase(), true), 0);
    // Three of the six were deleted for good, so three remain outside the recycle bin.
    EXPECT_EQ(Doc().GetMusicRecord().CountItems(Doc().GetDatabase(), false), 3);
}

TEST_F(MultiSelectionTest, TheSelectionStaysOnThePostAfterASortAColumnAndARefresh)
{
    ClickRow(ListCtrl(), 3);
    const qint32 chosen = List().SelectedItem();
    ASSERT_EQ(ArtistOf(chosen), S("Artist 3"));

    // The first header click sorts in descending order, which takes Artist 3 from row 3 to row 4.
    ClickHeader(List().List().Header(), 2); // Record Year
    EXPECT_NE(RowOf(chosen), 3) << "the sort did not move the post";
    ExpectActsOn(chosen, "a sort");

    QAction *genre = FindMenuAction(Frame(), {S("&View"), S("&Columns"), S("Genre")});
    ASSERT_NE(genre, nullptr);
    genre->trigger();
    ExpectActsOn(chosen, "a column shown");
    // The same action switches the column off again, so the columns are rebuilt twice and the
    // selection has to survive both times.
    genre->trigger();
    ExpectActsOn(chosen, "a column hidden");

    // A save elsewhere that moves the post's row: the refresh after it keeps the post.
    MusicItem item;
    // Loads and saves directly through the document's database, so the list knows nothing of the
    // change until RefreshAll().
    ASSERT_TRUE(Doc().GetMusicRecord().LoadItem(Doc().GetDatabase(), chosen, item).Value());
    // The lowest year of all puts the post last in the descending order, taking it from row 4 to
    // row 5.
    item.year = 1900;
    ASSERT_NE(Doc().GetMusicRecord().SaveItem(Doc().GetDatabase(), item, chosen), -1);
    const int rowBefore = RowOf(chosen);
    Frame().RefreshAll();
    EXPECT_NE(RowOf(chosen), rowBefore) << "the save did not move the post";
    ExpectActsOn(chosen, "the refresh after a save");
}

TEST_F(MultiSelectionTest, SeveralSelectedPostsStaySelectedAcrossASort)
{
    ClickRow(ListCtrl(), 1);
    ClickWith(4, Qt::ControlModifier);
    const QVector<qint32> chosen = List().SelectedItems();
    const qint32 current = List().SelectedItem();
    ClickHeader(List().List().Header(), 2);
    QVector<qint32> after = List().SelectedItems();
    // The sort changes the order of the rows, so both lists of ids are sorted and compared as
    // sets. The current post is checked separately.
    std::sort(after.begin(), after.end());
    QVector<qint32> before = chosen;
    std::sort(before.begin(), before.end());
    EXPECT_EQ(after, before);
    EXPECT_EQ(List().SelectedItem(), current);
}

TEST_F(MultiSelectionTest, DeletingThePostsMovesTheSelectionToTheRowWhereTheyWere)
{
    ClickRow(ListCtrl(), 2);
    // The post below the one to be deleted; it moves up into row 2 and should become the current
    // one.
    const qint32 next = List().Model().ItemId(3);
    AnswerNextMessageBox(QMessageBox::Yes);
    TestSupport::PressKey(Qt::Key_Delete);
    EXPECT_EQ(List().SelectedItem(), next);
    EXPECT_EQ(Frame().Detail().CurrentItem(), next);
}

// The TITLE elements of an exported XML file, in file order.
QStringList ExportedTitles(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {S("<no file>")};
    const QString text = QString::fromLatin1(file.readAll());
    QStringList titles;
    const QRegularExpression title(S("<TITLE>([^<]*)</TITLE>"));
    for (auto match = title.globalMatch(text); match.hasNext();)
        titles << match.next().captured(1);
    return titles;
}

TEST_F(MultiSelectionTest, ExportsListTheSelectedPostsElseTheQuickFiltersElseAll)
{
    const auto exported = [this](const QString &name) {
        const QString path = fixture.Path(name);
        TestSupport::OnModal<QFileDialog>([path](QFileDialog *dialog) { ChooseFile(dialog, path); });
        QAction *action = FindMenuAction(Frame(), {S("&File"), S("&Export as"), S("&XML Format")});
        // An ASSERT cannot be used in a lambda that returns a value, so the null case is recorded
        // here and skipped below.
        EXPECT_NE(action, nullptr);
        if (action)
            action->trigger();
        QStringList titles = ExportedTitles(path);
        // Sorted so that the comparison does not depend on the order of the posts in the file.
        titles.sort();
        return titles;
    };
    ClickRow(ListCtrl(), 1);
    ClickWith(3, Qt::ControlModifier);
    QStringList chosen{List().Model().CellText(1, 1), List().Model().CellText(3, 1)};
    chosen.sort();
    EXPECT_EQ(exported(S("selected.xml")), chosen);

    TestSupport::FocusOn(&ListCtrl());
    TestSupport::PressKey(Qt::Key_K, Qt::ControlModifier);
    TestSupport::TypeText(S("title 4"));
    // The filter works in the background, so the test waits until it is idle and one row is left,
    // for at most 20 seconds. The lower-case text finds Title 4, so case does not matter.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !List().IsQuickFilterBusy() && List().Model().rowCount() == 1; }, 20000));
    EXPECT_EQ(exported(S("filtered.xml")), QStringList{S("Title 4")});

    Frame().QuickFilter().clear();
    // One selected post does not count as a choice of posts: the export still holds all six.
    ClickRow(ListCtrl(), 0);
    EXPECT_EQ(exported(S("all.xml")).size(), 6);
}

} // namespace
