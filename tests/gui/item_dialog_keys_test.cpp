// The item dialog as a person opens it from the main window and types into it at once. Also
// runs on a real X server with a window manager (the xcb lane), where the window manager
// activates the new window and the keys come through the server.
#include "EditorTestSupport.h"
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"
#include "gui_Mouse.h"

#include "editor/ItemEditorCommands.h"
#include "editor/MusicItemDlg.h"
#include "editor/TrackDlg.h"
#include "frame/MainFrame.h"
#include "views/ItemListCtrl.h"
#include "views/TopView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using EditorTest::Child;
using EditorTest::OnNextModal;

namespace {

const QList<GuiTestSupport::FixtureItem> kItems = {
    {QStringLiteral("Amber Coast"), QStringLiteral("Tide"), 2004, QStringLiteral("Pop")},
};

class ItemDialogKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fixture.Create();
        ConnectItemEditor(fixture.Frame(), fixture.Doc());
        fixture.Show();
    }
    void TearDown() override { CancelModalHandlers(); }

    CItemListCtrl &ListCtrl() { return fixture.Frame().List().List(); }

    // Opens the item dialog with the key, runs act in it and closes it without saving.
    void InDialog(Qt::Key opener, const std::function<void(CMusicItemDlg *)> &act)
    {
        bool opened = false;
        OnNextModal<CMusicItemDlg>([&](CMusicItemDlg *dialog) {
            opened = true;
            act(dialog);
            dialog->reject();
        });
        GuiTestSupport::PressKey(ListCtrl(), opener);
        EXPECT_TRUE(opened);
    }

    GuiTestSupport::CMainWindowFixture fixture{kItems};
};

} // namespace

TEST_F(ItemDialogKeysTest, TypingAtOnceLandsInArtistOfANewAndAStoredPost)
{
    struct Case
    {
        Qt::Key opener;
        const char *post;
    };
    for (const Case c : {Case{Qt::Key_Insert, "new"}, Case{Qt::Key_Return, "stored"}}) {
        SCOPED_TRACE(c.post);
        GuiTestSupport::ClickRow(ListCtrl(), 0);
        QString artist, location;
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

TEST_F(ItemDialogKeysTest, TheTrackEditorOpensWithTheKeyboardInTitle)
{
    QString title;
    InDialog(Qt::Key_Insert, [&](CMusicItemDlg *dialog) {
        Child<QListWidget>(dialog, "pageList")->setCurrentRow(2);
        OnNextModal<CTrackDlg>([&](CTrackDlg *editor) {
            TestSupport::TypeText(QStringLiteral("Echoes"));
            title = Child<QLineEdit>(editor, "title")->text();
            editor->reject();
        });
        TestSupport::Click(Child<QPushButton>(dialog, "addTrack"));
    });
    EXPECT_EQ(title, QStringLiteral("Echoes"));
}
