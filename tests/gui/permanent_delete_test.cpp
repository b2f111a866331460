/*
 * Deletes posts from the recycle bin by keyboard in a full main window and checks the question
 * asked, the list and the database. Each parameter set gives the number of rows to select, the
 * answer and what should be left. The order matters: the bin is opened, the rows are selected, the
 * answer is prepared, and then Delete is pressed.
 */
#include "EditorTestSupport.h"
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"

#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "views/ItemListCtrl.h"
#include "views/ItemListModel.h"
#include "views/LeftView.h"
#include "views/TopView.h"

#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

struct PermanentDeleteCase
{
    int selected; // rows from the top of the recycle bin
    bool yes;
    const char *question;
    int left; // posts left in the recycle bin
};

class PermanentDeleteTest : public ::testing::TestWithParam<PermanentDeleteCase>
{
protected:
    // The closing true puts a post in the recycle bin. "Still Here" is left out of it and must
    // survive every case.
    CMainWindowFixture fixture{{
        {QStringLiteral("Pink Floyd"), QStringLiteral("Meddle"), 1971, QStringLiteral("Rock"), true},
        {QStringLiteral("Quiet Harbour"), QStringLiteral("Tide"), 2004, QStringLiteral("Pop"), true},
        {QStringLiteral("Red Sky"), QStringLiteral("Dawn"), 1999, QStringLiteral("Pop"), true},
        {QStringLiteral("Still Here"), QStringLiteral("Kept"), 2001, QStringLiteral("Pop")},
    }};
};

} // namespace

TEST_P(PermanentDeleteTest, AsksWhatIsRemovedForGoodAndRemovesOnlyOnYes)
{
    const PermanentDeleteCase &c = GetParam();
    fixture.Start();
    CMainFrame &frame = fixture.Frame();
    ClickTreeNode(frame.Tree(), FindTreeNode(frame.Tree(), QStringLiteral("Recycle Bin")));
    CItemListCtrl &list = frame.List().List();
    ASSERT_EQ(frame.List().Model().rowCount(), 3);
    TestSupport::FocusOn(&list);
    ClickRow(list, 0);
    // The click selects the first row and each Shift+Down adds one, so 3 selected rows take two
    // presses.
    for (int row = 1; row < c.selected; ++row)
        TestSupport::PressKey(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(frame.List().SelectedItems().size(), c.selected);

    QString question;
    EditorTest::AnswerNextMessage(&question, nullptr, c.yes);
    TestSupport::PressKey(Qt::Key_Delete);

    EXPECT_EQ(question, QString::fromUtf8(c.question));
    EXPECT_EQ(frame.List().Model().rowCount(), c.left);
    const CCollectionDoc &doc = fixture.Doc();
    EXPECT_EQ(doc.GetMusicRecord().CountItems(doc.GetDatabase(), true), c.left);
    // The post outside the bin is counted apart, so a delete that reached too far would show here.
    EXPECT_EQ(doc.GetMusicRecord().CountItems(doc.GetDatabase(), false), 1);
}

// One post is named by title and artist, several by their number. Answering no keeps all three
// rows.
INSTANTIATE_TEST_SUITE_P(
    Selections, PermanentDeleteTest,
    ::testing::Values(
        PermanentDeleteCase{1, true, "Delete \"Meddle\" by Pink Floyd for good? This cannot be undone.", 2},
        PermanentDeleteCase{1, false, "Delete \"Meddle\" by Pink Floyd for good? This cannot be undone.", 3},
        PermanentDeleteCase{3, true, "Delete the 3 selected posts for good? This cannot be undone.", 0}));
