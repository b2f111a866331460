/*
 * Checks Undo and Redo in the running main window by making changes through its menus and keys and
 * then pressing Ctrl+Z or Ctrl+Shift+Z. Deleting posts, changing the selected posts and merging
 * list values must each be a single step, however many posts it touches. The result is read from
 * the list, from the database and from the text of the two menu actions, which name the step that
 * comes next. Key presses go to the widget with the focus, so the list gets the focus back after a
 * dialog has been used.
 */
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"
#include "gui_ModalHelpers.h"
#include "gui_modal.h"

#include "document/CollectionDoc.h"
#include "editor/ChangeSelectedDlg.h"
#include "editor/ListManagerDlg.h"
#include "editor/ListValueDlg.h"
#include "frame/Commands.h"
#include "frame/MainFrame.h"
#include "views/ItemListCtrl.h"
#include "views/ItemListModel.h"
#include "views/TopView.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

class UndoCommandsTest : public ::testing::Test
{
protected:
    CMainWindowFixture fixture{{{S("Amber Coast"), S("Tide"), 2004, S("Pop")},
                                {S("Moss Garden"), S("Lichen"), 2002, S("Ambient")},
                                {S("Kestrel Avenue"), S("Daybreak"), 2003, S("Pop")}}};

    // Without the focus on the list, the shortcuts and the Delete key pressed in the tests would
    // not reach it.
    void SetUp() override
    {
        fixture.Start();
        TestSupport::FocusOn(&List().List());
    }
    CMainFrame &Frame() { return fixture.Frame(); }
    CTopView &List() { return Frame().List(); }
    QAction *Undo() { return Frame().Action(ID_EDIT_UNDO); }
    QAction *Redo() { return Frame().Action(ID_EDIT_REDO); }
    // Shift+Down extends the selection from the clicked row to the one below, giving rows 0 and 1.
    void SelectFirstTwo()
    {
        ClickRow(List().List(), 0);
        TestSupport::PressKey(Qt::Key_Down, Qt::ShiftModifier);
    }
    // Sets the location of the selected posts through the real dialog. The handler is installed
    // first because the trigger returns only after the dialog has closed.
    void ChangeLocation(const QString &location)
    {
        TestSupport::OnModal<CChangeSelectedDlg>([location](CChangeSelectedDlg *dialog) {
            TestSupport::TypeInto(dialog->findChild<QWidget *>(QStringLiteral("location_name")), location);
            QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        Frame().Action(ID_CHANGE_SELECTED)->trigger();
    }
    // Reads the post from the database and not from the list, so the tests see what was really
    // written or put back.
    QString Location(qint32 id)
    {
        MusicItem item;
        EXPECT_TRUE(fixture.Doc().GetMusicRecord().LoadItem(fixture.Doc().GetDatabase(), id, item).Value());
        return item.locationName;
    }
};

TEST_F(UndoCommandsTest, CtrlZUndoesADeleteAndCtrlShiftZDoesItAgain)
{
    EXPECT_FALSE(Undo()->isEnabled());
    SelectFirstTwo();
    AnswerNextMessageBox(QMessageBox::Yes);
    TestSupport::PressKey(Qt::Key_Delete);
    ASSERT_EQ(List().Model().rowCount(), 1);
    EXPECT_EQ(Undo()->text(), S("&Undo Delete 2 Posts"));
    EXPECT_TRUE(Undo()->isEnabled());

    TestSupport::FocusOn(&List().List()); // back from the question
    TestSupport::PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(List().Model().rowCount(), 3);
    EXPECT_EQ(Frame().DisplayedCountText(), S("Displayed Posts: 3"));
    EXPECT_EQ(Redo()->text(), S("&Redo Delete 2 Posts"));
    // With no step left the action falls back to its bare text, without the name of a step.
    EXPECT_EQ(Undo()->text(), S("&Undo"));

    TestSupport::PressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(List().Model().rowCount(), 1);
    EXPECT_EQ(Undo()->text(), S("&Undo Delete 2 Posts"));
}

TEST_F(UndoCommandsTest, EachChangeOfSelectedPostsIsOneStep)
{
    SelectFirstTwo();
    // The ids are noted before the changes, so the later checks do not depend on what is still
    // selected.
    const QVector<qint32> chosen = List().SelectedItems();
    ChangeLocation(S("Shelf"));
    ChangeLocation(S("Attic"));
    EXPECT_EQ(Undo()->text(), S("&Undo Change 2 Posts"));
    TestSupport::FocusOn(&List().List());
    TestSupport::PressKey(Qt::Key_Z, Qt::ControlModifier);
    // The first undo takes back Attic only, which leaves Shelf from the earlier change. The second
    // returns to the empty location the posts started with.
    for (const qint32 id : chosen)
        EXPECT_EQ(Location(id), S("Shelf"));
    TestSupport::PressKey(Qt::Key_Z, Qt::ControlModifier);
    for (const qint32 id : chosen)
        EXPECT_TRUE(Location(id).isEmpty());
    EXPECT_FALSE(Undo()->isEnabled());
}

// The other connection changes the grade, which the undo step itself did not touch, and of just
// one post. The undo must still refuse as a whole: both posts keep Shelf, including the one nobody
// else changed.
TEST_F(UndoCommandsTest, AnUndoOfAPostChangedSinceSaysSoAndChangesNothing)
{
    SelectFirstTwo();
    const QVector<qint32> chosen = List().SelectedItems();
    ChangeLocation(S("Shelf"));
    // Another program changes one of the posts.
    QString error;
    const auto other = fixture.Doc().GetDatabase()->OpenAnother(&error);
    ASSERT_TRUE(other);
    CStatement edit = other->Prepare(QStringLiteral("UPDATE music SET grade = 9 WHERE music_id = ?"));
    edit.BindInt(1, chosen.at(0));
    ASSERT_TRUE(edit.Execute());
    // Releases the finished statement before the undo, so it cannot hold on to the database
    // meanwhile.
    edit = CStatement();

    QString said;
    TestSupport::OnModal<QMessageBox>([&](QMessageBox *box) {
        said = box->text();
        box->accept();
    });
    TestSupport::FocusOn(&List().List());
    TestSupport::PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(said.contains(S("changed since"))) << said.toStdString();
    for (const qint32 id : chosen)
        EXPECT_EQ(Location(id), S("Shelf"));
}

// Renaming an artist to a name already in the list merges the two. The post of Amber Coast then
// belongs to Kestrel Avenue, and the old name is no longer used by a post. One undo must restore
// the artist of each post.
TEST_F(UndoCommandsTest, AMergeOfListValuesIsOneStepThatPutsBackPostsAndValue)
{
    // Reads one name per post in the order of the post ids, so comparing two lists also shows
    // which post has which artist.
    auto artists = [this] {
        QStringList names;
        CStatement read = fixture.Doc().GetDatabase()->Prepare(QStringLiteral(
            "SELECT artist_name FROM music JOIN music_artists USING (artist_id) ORDER BY music_id"));
        while (read.Next())
            names << read.ColumnText(0);
        return names;
    };
    const QStringList before = artists();
    // The handlers are nested in the order the windows appear: manager, value editor, question.
    // Each is installed just before the click that opens its window, because that click blocks
    // until the window is closed.
    HandleNextModalOf<CListManagerDlg>([](CListManagerDlg *manager) {
        auto *view = manager->findChild<QTableView *>(QStringLiteral("valueList"));
        // The row is found by its text, so the test does not rely on the order of the values. The
        // name must be present, since first() needs a match.
        view->selectRow(view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, S("Amber Coast")).first().row());
        HandleNextModalOf<CListValueDlg>([](CListValueDlg *value) {
            TestSupport::ReplaceText(value->findChild<QLineEdit *>(QStringLiteral("valueEdit")), S("Kestrel Avenue"));
            HandleNextModalOf<QMessageBox>([](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
            QTest::mouseClick(value->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        });
        QTest::mouseClick(manager->findChild<QPushButton *>(QStringLiteral("editButton")), Qt::LeftButton);
        QTest::mouseClick(manager->findChild<QPushButton *>(QStringLiteral("closeButton")), Qt::LeftButton);
    });
    FindMenuAction(Frame(), {S("&Lists"), S("&Artist")})->trigger();
    // Two: the post that had this artist from the start and the one merged into it.
    EXPECT_EQ(artists().count(S("Kestrel Avenue")), 2);
    EXPECT_FALSE(artists().contains(S("Amber Coast")));
    EXPECT_EQ(Undo()->text(), S("&Undo Change Artist list"));

    TestSupport::FocusOn(&List().List());
    TestSupport::PressKey(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(artists(), before);
    TestSupport::PressKey(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(artists().count(S("Kestrel Avenue")), 2);
}

} // namespace
