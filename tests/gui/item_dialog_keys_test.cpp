// The item dialog as a person opens it from the main window and types into it at once. Also
// runs on a real X server with a window manager (the xcb lane), where the window manager
// activates the new window and the keys come through the server.
#include "EditorTestSupport.h"
#include "EditorWindowTest.h"
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"
#include "gui_Mouse.h"

#include "document/CollectionDoc.h"
#include "editor/ItemEditorCommands.h"
#include "editor/MusicItemDlg.h"
#include "editor/TrackDlg.h"
#include "frame/MainFrame.h"
#include "views/ItemListCtrl.h"
#include "storage/Lookups.h"
#include "storage/MusicRecord.h"
#include "views/TopView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMessageBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using EditorTest::Child;
using EditorTest::OnNextModal;

namespace {

// An empty name stands for no focus at all, so a comparison with a field's name fails as an
// ordinary mismatch and a null widget is not dereferenced.
QString FocusName()
{
    QWidget *focus = TestSupport::FocusTarget();
    return focus ? focus->objectName() : QString();
}

// The single seeded post is row 0 of the list and the one PostCount() finds before a test saves
// anything.
const QList<GuiTestSupport::FixtureItem> kItems = {
    {QStringLiteral("Amber Coast"), QStringLiteral("Tide"), 2004, QStringLiteral("Pop")},
};

class ItemDialogKeysTest : public EditorTest::CEditorWindowTest
{
protected:
    ItemDialogKeysTest() : CEditorWindowTest(kItems) {}

    void Prepare() override
    {
        // Places to keep posts, so that a key that reaches Location would change it.
        for (const char *place : {"Car", "Living Room", "Shelf"})
            FindOrCreateLookup(fixture.Doc().GetDatabase(), Lookups::Locations, QLatin1String(place));
        // The artist that typing "Kes" completes to in the Escape test. Another stored name
        // beginning with those letters could change that completion.
        FindOrCreateLookup(fixture.Doc().GetDatabase(), Lookups::Artists, QStringLiteral("Kestrel Avenue"));
    }

    CItemListCtrl &ListCtrl() { return fixture.Frame().List().List(); }

    // Opens the item dialog with the key, runs act in it and closes it without saving (and
    // without the question about unsaved changes).
    void InDialog(Qt::Key opener, const std::function<void(CMusicItemDlg *)> &act)
    {
        // The checks inside act run only if the dialog appears. The flag turns a dialog that never
        // opened into a failure, where the test would otherwise pass without checking anything.
        bool opened = false;
        // The handler is registered before the key is pressed because it has to act while the
        // dialog is open. It holds references to locals, which works since the dialog has come and
        // gone by the time PressKey returns.
        OnNextModal<CMusicItemDlg>([&](CMusicItemDlg *dialog) {
            opened = true;
            act(dialog);
            dialog->done(QDialog::Rejected);
        });
        GuiTestSupport::PressKey(ListCtrl(), opener);
        EXPECT_TRUE(opened);
    }

    // Counts in the database and not in the list, so a post saved by mistake shows up even if the
    // list was not refreshed.
    qint64 PostCount() { return CMusicRecord().CountItems(fixture.Doc().GetDatabase(), false); }
};

} // namespace

// Types with no click into the dialog first, so the text goes wherever the opening left the
// keyboard. In the stored case the artist field already holds a name, and the exact match with
// "Pink Floyd" also requires that typing replaces it and does not add to it.
TEST_F(ItemDialogKeysTest, TypingAtOnceLandsInArtistOfANewAndAStoredPost)
{
    struct Case
    {
        Qt::Key opener;
        const char *post;
    };
    for (const Case c : {Case{Qt::Key_Insert, "new"}, Case{Qt::Key_Return, "stored"}}) {
        SCOPED_TRACE(c.post);
        // Return edits the selected post, so a row has to be selected first. Insert does not
        // depend on it.
        GuiTestSupport::ClickRow(ListCtrl(), 0);
        QString artist, location;
        // No page has the row -1, so the check below fails if the handler never sets it.
        int page = -1;
        InDialog(c.opener, [&](CMusicItemDlg *dialog) {
            TestSupport::TypeText(QStringLiteral("Pink Floyd"));
            artist = Child<QComboBox>(dialog, "artist")->currentText();
            location = Child<QComboBox>(dialog, "location")->currentText();
            page = Child<QListWidget>(dialog, "pageList")->currentRow();
        });
        EXPECT_EQ(artist, QStringLiteral("Pink Floyd"));
        EXPECT_EQ(location, QString());
        EXPECT_EQ(page, 0);
    }
}

// Shows that the track editor, too, takes typing without a click. The new post opens on page 0, so
// two Ctrl+PageDown presses lead to page 2, where the addTrack button is.
TEST_F(ItemDialogKeysTest, TheTrackEditorOpensWithTheKeyboardInTitle)
{
    QString title;
    InDialog(Qt::Key_Insert, [&](CMusicItemDlg *dialog) {
        TestSupport::PressKey(Qt::Key_PageDown, Qt::ControlModifier);
        TestSupport::PressKey(Qt::Key_PageDown, Qt::ControlModifier); // Tracks
        // This handler is nested in the one for the item dialog and is registered just before the
        // click that opens the track editor. Registered earlier, it would not be the next modal
        // window's turn yet.
        OnNextModal<CTrackDlg>([&](CTrackDlg *editor) {
            TestSupport::TypeText(QStringLiteral("Echoes"));
            title = Child<QLineEdit>(editor, "title")->text();
            editor->done(QDialog::Rejected);
        });
        TestSupport::Click(Child<QPushButton>(dialog, "addTrack"));
    });
    EXPECT_EQ(title, QStringLiteral("Echoes"));
}

TEST_F(ItemDialogKeysTest, UpAndDownInThePageListChangeThePageAndKeepTheKeyboardThere)
{
    InDialog(Qt::Key_Insert, [&](CMusicItemDlg *dialog) {
        auto *pages = Child<QListWidget>(dialog, "pageList");
        // A new dialog has the keyboard in the artist field, so the list must be clicked before
        // the arrow keys can reach it. The item's rectangle is in viewport coordinates, hence the
        // click on the viewport.
        TestSupport::Click(pages->viewport(), pages->visualItemRect(pages->item(0)).center());
        // Starting from row 0 the presses give 1, 2 and 1 again. Only the first entry names
        // std::pair, and the loop takes the element type of the others from it.
        for (const auto &[key, row] : {std::pair{Qt::Key_Down, 1}, {Qt::Key_Down, 2}, {Qt::Key_Up, 1}}) {
            TestSupport::PressKey(key);
            EXPECT_EQ(pages->currentRow(), row);
            EXPECT_EQ(FocusName(), QStringLiteral("pageList"));
        }
        // Down in a focused combo box picks its next entry, and Prepare() stored three places for
        // that purpose. An empty location shows that the arrow keys stayed in the list while its
        // page was on display.
        EXPECT_EQ(Child<QComboBox>(dialog, "location")->currentText(), QString());
    });
}

TEST_F(ItemDialogKeysTest, PageKeysSwitchPagesFromAnyFieldIntoTheFirstFieldUnchanged)
{
    struct Step
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int page;
        const char *focus;
    };
    // The steps build on each other, each starting from the page the one before it left. Ctrl+Tab
    // goes round the end, from page 3 to page 0, and Ctrl+Shift+Tab goes back from 0 to 3.
    const Step steps[] = {
        {Qt::Key_PageDown, Qt::ControlModifier, 1, "location"},
        {Qt::Key_PageDown, Qt::ControlModifier, 2, "trackList"},
        {Qt::Key_PageUp, Qt::ControlModifier, 1, "location"},
        {Qt::Key_Tab, Qt::ControlModifier, 2, "trackList"},
        {Qt::Key_Tab, Qt::ControlModifier, 3, "notes"},
        {Qt::Key_Tab, Qt::ControlModifier, 0, "artist"},
        {Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier, 3, "notes"},
        {Qt::Key_PageUp, Qt::ControlModifier, 2, "trackList"},
        {Qt::Key_PageUp, Qt::ControlModifier, 1, "location"},
    };
    InDialog(Qt::Key_Insert, [&](CMusicItemDlg *dialog) {
        // Gives the artist field a value to lose. The steps pass through artist and location, and
        // the two texts checked at the end show that no page key was taken as input by a combo
        // box.
        TestSupport::TypeText(QStringLiteral("Pink Floyd"));
        auto *pages = Child<QListWidget>(dialog, "pageList");
        for (const Step &step : steps) {
            SCOPED_TRACE(step.focus);
            TestSupport::PressKey(step.key, step.modifiers);
            EXPECT_EQ(pages->currentRow(), step.page);
            EXPECT_EQ(FocusName(), QLatin1String(step.focus));
        }
        EXPECT_EQ(Child<QComboBox>(dialog, "artist")->currentText(), QStringLiteral("Pink Floyd"));
        EXPECT_EQ(Child<QComboBox>(dialog, "location")->currentText(), QString());
    });
}

// Goes without InDialog, because here the dialog has to close through its own button and question,
// and done() would skip both.
TEST_F(ItemDialogKeysTest, EscapeTakesBackACompletionFirstThenAsksBeforeDroppingTheChanges)
{
    bool opened = false;
    QString question;
    OnNextModal<CMusicItemDlg>([&](CMusicItemDlg *dialog) {
        opened = true;
        auto *artist = Child<QComboBox>(dialog, "artist");
        TestSupport::TypeText(QStringLiteral("Kes"));
        ASSERT_EQ(artist->currentText(), QStringLiteral("Kestrel Avenue"));
        // The first Escape only removes the completed part, "trel Avenue", and leaves the three
        // typed letters. The dialog must still be open for the second Escape to mean anything.
        TestSupport::PressKey(Qt::Key_Escape);
        EXPECT_EQ(artist->currentText(), QStringLiteral("Kes"));
        ASSERT_TRUE(dialog->isVisible());

        // The answer is set up before the key, since the question is itself a modal window that
        // would otherwise wait for a click.
        EditorTest::ClickInNextMessage(QStringLiteral("Keep Editing"), &question);
        TestSupport::PressKey(Qt::Key_Escape);
        EXPECT_EQ(question, QStringLiteral("Discard the changes to this post?"));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(artist->currentText(), QStringLiteral("Kes"));

        // Without this the second check could pass on the text left over from the first question.
        question.clear();
        EditorTest::ClickInNextMessage(QStringLiteral("Discard"), &question);
        TestSupport::Click(Child<QPushButton>(dialog, "close"));
        EXPECT_EQ(question, QStringLiteral("Discard the changes to this post?"));
        EXPECT_FALSE(dialog->isVisible());
    });
    GuiTestSupport::PressKey(ListCtrl(), Qt::Key_Insert);
    EXPECT_TRUE(opened);
    // Only the seeded post remains, so neither the question nor the discarding saved the typed
    // one.
    EXPECT_EQ(PostCount(), 1);
}

// Runs three ways of closing against a new and a stored post, six dialogs in all. No answer to a
// question is set up, so a dialog that asks one does not count as closing at once.
TEST_F(ItemDialogKeysTest, WithoutChangesCloseEscapeAndTheCloseButtonCloseAtOnce)
{
    const std::function<void(CMusicItemDlg *)> closers[] = {
        [](CMusicItemDlg *) { TestSupport::PressKey(Qt::Key_Escape); },
        [](CMusicItemDlg *dialog) { TestSupport::Click(Child<QPushButton>(dialog, "close")); },
        [](CMusicItemDlg *dialog) { dialog->close(); }, // what the window's close button does
    };
    GuiTestSupport::ClickRow(ListCtrl(), 0); // the stored post that Return opens
    for (const Qt::Key opener : {Qt::Key_Insert, Qt::Key_Return}) {
        for (const auto &closeIt : closers) {
            bool closed = false;
            OnNextModal<CMusicItemDlg>([&](CMusicItemDlg *dialog) {
                closeIt(dialog);
                closed = !dialog->isVisible();
                // Ends a dialog that ignored the closer, so that PressKey can return and the
                // remaining combinations still run.
                if (!closed)
                    dialog->done(QDialog::Rejected);
            });
            GuiTestSupport::PressKey(ListCtrl(), opener);
            EXPECT_TRUE(closed) << (opener == Qt::Key_Insert ? "new post" : "stored post");
        }
    }
}

TEST_F(ItemDialogKeysTest, TheTrackEditorAsksBeforeDroppingATypedTrack)
{
    QString question;
    int rows = -1;
    InDialog(Qt::Key_Insert, [&](CMusicItemDlg *dialog) {
        TestSupport::PressKey(Qt::Key_PageDown, Qt::ControlModifier);
        TestSupport::PressKey(Qt::Key_PageDown, Qt::ControlModifier); // Tracks
        OnNextModal<CTrackDlg>([&](CTrackDlg *editor) {
            TestSupport::TypeText(QStringLiteral("Echoes"));
            // Set up inside the editor's handler, so that the next message is the editor's
            // question about the track and not one from the item dialog beneath it.
            EditorTest::ClickInNextMessage(QStringLiteral("Discard"), &question);
            TestSupport::PressKey(Qt::Key_Escape);
            EXPECT_FALSE(editor->isVisible());
        });
        TestSupport::Click(Child<QPushButton>(dialog, "addTrack"));
        // Read after the click has returned, when the track editor is gone and a kept track would
        // already be in the table. The initial -1 makes the test fail if this line is never
        // reached.
        rows = Child<QTableWidget>(dialog, "trackList")->rowCount();
    });
    EXPECT_EQ(question, QStringLiteral("Discard the changes to this track?"));
    EXPECT_EQ(rows, 0);
}
