/*
 * Opens the item dialog from the main window's list with Insert, Return or a double click, and
 * checks what the list, the tree and the total show afterwards. Each test first registers a
 * handler for the next modal window and then sends the key or click; the handler works in the open
 * dialog, and the outer checks follow once it has closed. Two tests change the database behind the
 * window's back, one while the dialog is open and one before it opens.
 */
#include "EditorTestSupport.h"
#include "EditorWindowTest.h"
#include "gui_MainWindowFixture.h"

#include "document/CollectionDoc.h"
#include "editor/ItemEditorCommands.h"
#include "editor/MusicItemDlg.h"
#include "frame/MainFrame.h"
#include "views/ItemListCtrl.h"
#include "views/LeftView.h"
#include "views/TopView.h"
#include "gui_Keyboard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using EditorTest::Child;
using EditorTest::OnNextModal;

namespace {

// One post with the artist "Amber Coast" and the title "Tide", so the totals below start from 1.
const QList<GuiTestSupport::FixtureItem> kItems = {
    {QStringLiteral("Amber Coast"), QStringLiteral("Tide"), 2004, QStringLiteral("Pop")},
};

class ItemEditorCommandsTest : public EditorTest::CEditorWindowTest
{
protected:
    ItemEditorCommandsTest() : CEditorWindowTest(kItems) {}

    CItemListCtrl &ListCtrl() { return fixture.Frame().List().List(); }
    QStringList Titles() { return GuiTestSupport::ColumnTexts(ListCtrl(), 1); }

    // Types into the next item dialog, then presses one of its buttons.
    void AnswerDialog(const QString &artist, const QString &title, const char *button)
    {
        // The texts are captured by value because the handler runs after AnswerDialog() has
        // returned. For the button only the pointer is copied, so callers have to pass a string
        // that lives on, such as a literal.
        OnNextModal<CMusicItemDlg>([this, artist, title, button](CMusicItemDlg *dialog) {
            opened = true;
            TestSupport::ReplaceText(Child<QComboBox>(dialog, "artist"), artist);
            TestSupport::ReplaceText(Child<QLineEdit>(dialog, "title"), title);
            // Closing after typing brings up the question about unsaved changes, so its answer has
            // to be ready before the click. The save buttons get no such answer.
            if (QLatin1String(button) == QLatin1String("close"))
                EditorTest::DiscardOnNextQuestion();
            QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
        });
    }

    // Set by the handlers to prove that a dialog appeared. Each test has its own fixture object
    // and so starts with false.
    bool opened = false;
};

} // namespace

TEST_F(ItemEditorCommandsTest, NewPostSavedRefreshesTheListAndTheTree)
{
    AnswerDialog(QStringLiteral("Newcomer"), QStringLiteral("Debut"), "saveAndClose");
    GuiTestSupport::PressKey(ListCtrl(), Qt::Key_Insert);
    EXPECT_TRUE(Titles().contains(QStringLiteral("Debut")));
    EXPECT_NE(GuiTestSupport::FindTreeNode(fixture.Frame().Tree(), QStringLiteral("Newcomer")), nullptr);
}

TEST_F(ItemEditorCommandsTest, EnterEditsTheSelectedItem)
{
    GuiTestSupport::ClickRow(ListCtrl(), 0);
    AnswerDialog(QStringLiteral("Amber Coast"), QStringLiteral("Low Tide"), "saveAndClose");
    GuiTestSupport::PressKey(ListCtrl(), Qt::Key_Return);
    EXPECT_TRUE(opened);
    // Compares the whole list, so the edit must have changed the stored post and not added a
    // second one.
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("Low Tide")});
}

TEST_F(ItemEditorCommandsTest, DoubleClickEditsAndCloseLeavesTheListAsItWas)
{
    // The rectangle is in viewport coordinates, which is why the double click below goes to the
    // viewport.
    const QRect row = ListCtrl().visualRect(ListCtrl().model()->index(0, 1));
    AnswerDialog(QStringLiteral("Amber Coast"), QStringLiteral("Unsaved"), "close");
    QTest::mouseDClick(ListCtrl().viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_TRUE(opened);
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("Tide")});
}

TEST_F(ItemEditorCommandsTest, SavesThroughSaveAndNewShowAfterClose)
{
    OnNextModal<CMusicItemDlg>([](CMusicItemDlg *dialog) {
        // The same dialog serves both posts, as saveAndNew leaves it open for the next one. Both
        // fields are filled again on each round.
        for (const char *title : {"First New", "Second New"}) {
            TestSupport::ReplaceText(Child<QComboBox>(dialog, "artist"), QStringLiteral("Fresh Artist"));
            TestSupport::ReplaceText(Child<QLineEdit>(dialog, "title"), QLatin1String(title));
            QTest::mouseClick(Child<QPushButton>(dialog, "saveAndNew"), Qt::LeftButton);
        }
        QTest::mouseClick(Child<QPushButton>(dialog, "close"), Qt::LeftButton);
    });
    GuiTestSupport::PressKey(ListCtrl(), Qt::Key_Insert);
    EXPECT_TRUE(Titles().contains(QStringLiteral("First New")));
    EXPECT_TRUE(Titles().contains(QStringLiteral("Second New")));
    // The seeded post and the two new ones make 3.
    EXPECT_EQ(fixture.Frame().TotalCountText(), QStringLiteral("Total Posts: 3"));
    EXPECT_NE(GuiTestSupport::FindTreeNode(fixture.Frame().Tree(), QStringLiteral("Fresh Artist")), nullptr);
}

TEST_F(ItemEditorCommandsTest, APostRemovedElsewhereLeavesTheListOnSave)
{
    GuiTestSupport::ClickRow(ListCtrl(), 0);
    QString message;
    QStringList titlesAfterMessage;
    OnNextModal<CMusicItemDlg>([this, &message, &titlesAfterMessage](CMusicItemDlg *dialog) {
        opened = true;
        // Removes the post while its dialog is open, so the save finds no row to update.
        ASSERT_TRUE(fixture.Doc().GetDatabase()->Execute(QStringLiteral("DELETE FROM music")));
        EditorTest::AnswerNextMessage(&message);
        QTest::mouseClick(Child<QPushButton>(dialog, "saveAndClose"), Qt::LeftButton);
        // Read before the dialog is closed, which shows that the post leaves the list with the
        // failed save and not only when the dialog goes away.
        titlesAfterMessage = Titles();
        QTest::mouseClick(Child<QPushButton>(dialog, "close"), Qt::LeftButton);
    });
    GuiTestSupport::PressKey(ListCtrl(), Qt::Key_Return);
    ASSERT_TRUE(opened);
    EXPECT_EQ(message, QStringLiteral("This post no longer exists in the catalog."));
    EXPECT_TRUE(titlesAfterMessage.isEmpty()) << titlesAfterMessage.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(fixture.Frame().TotalCountText(), QStringLiteral("Total Posts: 0"));
}

TEST_F(ItemEditorCommandsTest, APostThatCannotBeReadIsNotOpenedAsAnEmptyForm)
{
    // A save from an empty form would write blanks over the stored post.
    GuiTestSupport::ClickRow(ListCtrl(), 0);
    // With the table renamed the post cannot be read, while the list still shows the row loaded
    // earlier, so Return has something to open.
    ASSERT_TRUE(fixture.Doc().GetDatabase()->Execute(QStringLiteral("ALTER TABLE music RENAME TO music_elsewhere")));
    // Drops earlier messages, so the one counted below comes from this attempt to open the post.
    fixture.sink.messages.clear();
    // Accepts any modal window, not just the item dialog, and closes it, so an unexpected one
    // makes the test fail and does not leave it waiting.
    HandleNextModal([this](QWidget *window) {
        opened = true;
        window->close();
    });
    GuiTestSupport::PressKey(ListCtrl(), Qt::Key_Return);
    ASSERT_EQ(fixture.sink.messages.size(), 1) << qPrintable(fixture.sink.messages.join(QLatin1Char('\n')));
    EXPECT_TRUE(fixture.sink.messages.first().contains(QStringLiteral("no such table: music")))
        << qPrintable(fixture.sink.messages.first());
    EXPECT_FALSE(opened) << "the post was offered for editing without its fields";
    EXPECT_EQ(Titles(), QStringList{QStringLiteral("Tide")});
}
