// Record > "Find Release...": the search, the chooser and the item dialog that opens filled.
#include "EditorTestSupport.h"
#include "EditorWindowTest.h"
#include "gui_MainWindowFixture.h"
#include "gui_Keyboard.h"
#include "gui_modal.h"

#include "MbStandIn.h"
#include "document/CollectionDoc.h"
#include "editor/ItemEditorCommands.h"
#include "editor/MusicItemDlg.h"
#include "frame/MainFrame.h"
#include "musicbrainz/FindReleaseDlg.h"
#include "musicbrainz/MbReleaseDlg.h"
#include "settings/Settings.h"
#include "views/ItemListCtrl.h"
#include "views/TopView.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using EditorTest::Child;

namespace {

// The base window starts with one stored post, Tide. Both tests look for exactly that title in the
// list afterwards, which shows that a lookup by itself saves nothing.
class FindReleaseCommandTest : public EditorTest::CEditorWindowTest
{
protected:
    FindReleaseCommandTest()
        : CEditorWindowTest({{QStringLiteral("Amber Coast"), QStringLiteral("Tide"), 2004, QStringLiteral("Pop")}})
    {
    }

    void Prepare() override
    {
        fixture.Settings().SetMusicBrainzServer(standIn.Url());
        fixture.Settings().SetCoverArtServer(standIn.Url());
        fixture.Settings().SetImagePath(fixture.Path(QStringLiteral("images")));
    }

    // The dialogs run inside trigger(), so this returns when the last of them has closed. Handlers
    // for them must be armed before the call, and what they captured can be checked right after
    // it.
    void FindRelease()
    {
        QAction *command = GuiTestSupport::FindMenuAction(fixture.Frame(), {QStringLiteral("&Record"), QStringLiteral("Find Release...")});
        ASSERT_NE(command, nullptr);
        ASSERT_TRUE(command->isEnabled());
        command->trigger();
    }

    CMbStandIn standIn;
};

} // namespace

TEST_F(FindReleaseCommandTest, TheChosenReleaseOpensAsANewPostFilledAndUnsaved)
{
    standIn.Answer("/ws/2/release?query=", 200, QStringLiteral("search.xml"));
    standIn.Answer("/ws/2/release/4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c", 200, QStringLiteral("release.xml"));
    // The handlers are armed in the order the dialogs appear: search, chooser, item dialog. Keys
    // go to whatever has the focus, so each handler waits for its own dialog to get it before
    // typing.
    HandleNextModalOf<CFindReleaseDlg>([](CFindReleaseDlg *dialog) {
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog, 5000);
        TestSupport::TypeText(QStringLiteral("5012345678900")); // the barcode field has the focus
        TestSupport::PressKey(Qt::Key_Return);
    }, OtherModals::Pass);
    HandleNextModalOf<CMbReleaseDlg>([](CMbReleaseDlg *chooser) {
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && QApplication::focusWidget()->window() == chooser, 5000);
        TestSupport::PressKey(Qt::Key_Return); // the first
    }, OtherModals::Pass);
    QString artist;
    // The starting values differ from the expected 4 and -1, so the checks below fail if the item
    // dialog never opens.
    int tracks = -1;
    qint32 id = 0;
    HandleNextModalOf<CMusicItemDlg>([&](CMusicItemDlg *dialog) {
        artist = Child<QComboBox>(dialog, "artist")->currentText();
        tracks = Child<QTableWidget>(dialog, "trackList")->rowCount();
        id = dialog->ItemId();
        // This has to be armed before the click, because the question about unsaved changes comes
        // up while the close button is being handled.
        EditorTest::DiscardOnNextQuestion(); // the lookup filled it
        QTest::mouseClick(Child<QPushButton>(dialog, "close"), Qt::LeftButton);
    }, OtherModals::Pass);
    FindRelease();

    EXPECT_EQ(artist, QStringLiteral("The Velvet Lanterns feat. Ines V."));
    EXPECT_EQ(tracks, 4);
    EXPECT_EQ(id, -1); // a new post
    EXPECT_EQ(GuiTestSupport::ColumnTexts(fixture.Frame().List().List(), 1), QStringList{QStringLiteral("Tide")});
    // An assertion rather than an expectation, since the next line reads the first path of the
    // list.
    ASSERT_EQ(standIn.Paths().size(), 4); // search, release, front, back
    // The query is percent-encoded: %3A is the colon and %22 the quotation mark, so the search
    // sent is barcode:"5012345678900".
    EXPECT_TRUE(standIn.Paths().first().startsWith(QStringLiteral("/ws/2/release?query=barcode%3A%225012345678900%22")));
}

TEST_F(FindReleaseCommandTest, AFailedLookupIsToldOverTheDialogWhichKeepsWhatWasTyped)
{
    const QString refusing = QStringLiteral("http://127.0.0.1:%1").arg(RefusingPort());
    const struct
    {
        const char *name;
        QString server;
        QString said;
    } cases[] = {
        {"no release matches", standIn.Url(), QStringLiteral("No release matches the search.")},
        {"the server is unreachable", refusing,
         QStringLiteral("Could not reach the MusicBrainz server %1: Could not reach %2: connection refused")
             .arg(refusing, refusing.mid(7))},
    };
    // This answer serves the first case, where the reply holds no release to choose. The second
    // case talks to the refusing port and does not get here.
    standIn.Answer("/ws/2/release?query=", 200, QStringLiteral("cd_stub.xml"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fixture.Settings().SetMusicBrainzServer(c.server);
        QString said, messageOver;
        bool openAfter = false;
        QString barcodeAfter, focusAfter;
        HandleNextModalOf<CFindReleaseDlg>([&](CFindReleaseDlg *dialog) {
            // A failed wait is recorded and the handler goes on, so that it still reaches the
            // reject at its end; a dialog left open would keep FindRelease() from returning.
            EXPECT_TRUE(QTest::qWaitFor([dialog] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog; }, 5000));
            // Armed from inside the outer handler, because the message comes up while the search
            // dialog is still running.
            HandleNextModalOf<QMessageBox>([&](QMessageBox *box) {
                said = box->text();
                messageOver = box->parentWidget() ? QString::fromLatin1(box->parentWidget()->metaObject()->className()) : QString();
                TestSupport::PressKey(Qt::Key_Return);
            }, OtherModals::Pass);
            TestSupport::TypeText(QStringLiteral("0000"));
            TestSupport::PressKey(Qt::Key_Return); // the lookup runs and fails
            // Both conditions are needed: the text is set while the message is still open, and the
            // dialog is the active modal widget again once the message has closed.
            EXPECT_TRUE(QTest::qWaitFor([&said, dialog] { return !said.isEmpty() && QApplication::activeModalWidget() == dialog; }, 30000));
            openAfter = dialog->isVisible();
            barcodeAfter = Child<QLineEdit>(dialog, "barcode")->text();
            // Without a focus widget the name stays empty and the comparison with "barcode" below
            // fails instead of crashing.
            focusAfter = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
            if (openAfter) {
                // The window manager gives the keyboard back to the dialog; typing replaces the search that failed.
                TestSupport::Activate(dialog);
                // The failed "0000" must be selected for this to replace it; typing appended to it
                // would give "00005012".
                TestSupport::TypeText(QStringLiteral("5012"));
                EXPECT_EQ(dialog->Search().barcode, QStringLiteral("5012"));
                TestSupport::PressKey(Qt::Key_Escape);
            }
            if (dialog->isVisible())
                dialog->reject();
        }, OtherModals::Pass);
        bool opened = false;
        // No item dialog should open here. If one does, it is noted and rejected, so the test
        // fails instead of hanging.
        QPointer<QTimer> itemDialog = HandleNextModalOf<CMusicItemDlg>([&opened](CMusicItemDlg *dialog) {
            opened = true;
            dialog->reject();
        }, OtherModals::Pass);
        FindRelease();
        // The unused handler would otherwise still be waiting in the next case. The QPointer is
        // null if the timer is already gone, and deleting null does nothing.
        delete itemDialog.data();
        EXPECT_EQ(said, c.said);
        EXPECT_EQ(messageOver, QStringLiteral("CFindReleaseDlg"));
        EXPECT_TRUE(openAfter);
        EXPECT_EQ(barcodeAfter, QStringLiteral("0000"));
        EXPECT_EQ(focusAfter, QStringLiteral("barcode"));
        EXPECT_FALSE(opened);
        EXPECT_EQ(GuiTestSupport::ColumnTexts(fixture.Frame().List().List(), 1), QStringList{QStringLiteral("Tide")});
    }
}
