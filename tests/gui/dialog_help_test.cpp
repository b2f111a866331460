// F1 in a dialog opens the manual at that dialog's page, over the dialog, while it is modal.
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"
#include "gui_ModalHelpers.h"

#include "assist/HelpWindow.h"
#include "editor/ItemEditorCommands.h"
#include "frame/Commands.h"
#include "frame/MainFrame.h"

#include <QAction>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

const QList<FixtureItem> kItems = {
    {S("Zora Vale"), S("Northern Lights"), 1999, S("Jazz")},
};

} // namespace

TEST(DialogHelp, F1InADialogOpensTheManualAtItsPage)
{
    // The part is the fragment of the manual page's address. It is empty where the page is opened
    // without one, as for two of the dialogs here that share a page with no other case, and for
    // the tip of the day, which shares settings.htm with the preferences.
    const struct
    {
        int command;
        const char *file;
        const char *part;
        const char *title;
    } cases[] = {
        {ID_PREFERENCES, "settings.htm", "preferences", "Preferences and settings"},
        {ID_SEARCH, "search.htm", "", "Searching"},
        {ID_LIST_ARTIST, "lists.htm", "", "Lists"},
        {ID_TIP_OF_THE_DAY, "settings.htm", "", "Preferences and settings"},
        {ID_NEW_POST, "posts.htm", "", "Adding and editing posts"},
    };
    CMainWindowFixture fixture(kItems);
    CMainFrame &frame = fixture.Start();
    ConnectItemEditor(frame, fixture.Doc());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        QString file, part, title;
        bool overDialog = false;
        QPointer<QTimer> watch = TestSupport::OnModal<QDialog>([&](QDialog *dialog) {
            TestSupport::PressKey(Qt::Key_F1);
            // Looked up among the dialog's own children: a help window that belongs to the main
            // window would not be found, and the case would fail.
            auto *help = dialog->findChild<CHelpWindow *>();
            if (help && QTest::qWaitFor([help] { return help->isVisible(); })) {
                overDialog = true;
                // Copied out while both windows exist; the checks run after the dialog has closed.
                file = help->Browser()->source().fileName();
                part = help->Browser()->source().fragment();
                title = help->Browser()->documentTitle();
            }
            // Runs even when no help came up, because trigger() does not return while the dialog
            // is open.
            dialog->reject();
        });
        frame.Action(c.command)->trigger();
        // Keeps an unused watcher from catching the next case's dialog. If the timer is already
        // gone, the QPointer is null and the delete does nothing.
        delete watch;
        EXPECT_TRUE(overDialog);
        EXPECT_EQ(file, S(c.file));
        EXPECT_EQ(part, S(c.part));
        EXPECT_TRUE(title.endsWith(S(c.title))) << title.toStdString();
    }
}
