/*
 * Drives the main window through its menus, toolbar and keys, and checks that preferences, help,
 * the tip, the about box and the toolbar respond. Each test calls fixture.Start() before it
 * touches Frame(). A handler for a modal window is armed before the action that opens it, because
 * that action returns only once the window has closed. The code after the action can therefore
 * check the result at once.
 */
#include "gui_MainWindowFixture.h"
#include "gui_modal.h"

#include "assist/AboutDlg.h"
#include "assist/HelpWindow.h"
#include "assist/PreferencesDlg.h"
#include "assist/TipDlg.h"
#include "document/CollectionDoc.h"
#include "frame/Commands.h"
#include "frame/MainFrame.h"
#include "frame/TextToolBar.h"
#include "settings/Settings.h"
#include "storage/FolderKind.h"
#include "views/ItemListCtrl.h"
#include "views/LeftView.h"
#include "views/TopView.h"
#include "gui_Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

const QList<FixtureItem> kItems = {
    {QStringLiteral("Zora Vale"), QStringLiteral("Northern Lights"), 1999, QStringLiteral("Jazz")},
    {QStringLiteral("Amber Coast"), QStringLiteral("Tide"), 2004, QStringLiteral("Pop")},
};

// Compares the full label, including the & that marks the shortcut letter, so callers pass "Show
// g&ridlines" and not the text as displayed. Returns null when no box matches.
QCheckBox *Check(QWidget *dlg, const QString &text)
{
    for (QCheckBox *box : dlg->findChildren<QCheckBox *>()) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

QPushButton *Button(QWidget *dlg, const QString &text)
{
    for (QPushButton *button : dlg->findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

// gtest builds a new object of this class for each test, so each one gets its own main window
// fixture with the two items.
class AssistFrameTest : public ::testing::Test
{
protected:
    CMainWindowFixture fixture{kItems};

    CMainFrame &Frame() { return fixture.Frame(); }
    CTextToolBar *ToolBar() { return Frame().findChild<CTextToolBar *>(); }
    QAction *Menu(const QStringList &path)
    {
        QAction *action = FindMenuAction(Frame(), path);
        // A missing entry is reported with its path, such as &View>&Preferences, and null is still
        // returned; a caller that wants to stop has to check for it.
        EXPECT_NE(action, nullptr) << path.join(QLatin1Char('>')).toStdString();
        return action;
    }
    QColor TreeBase() { return Frame().Tree().palette().color(QPalette::Base); }
    QColor TreeText() { return Frame().Tree().palette().color(QPalette::Text); }

    // View › Preferences: unticks the grid lines, picks a tree background, then presses button.
    void ChangePreferences(QDialogButtonBox::StandardButton button)
    {
        HandleNextModal([button](QWidget *modal) {
            auto *dlg = qobject_cast<CPreferencesDlg *>(modal);
            ASSERT_NE(dlg, nullptr);
            QCheckBox *grid = Check(dlg, QStringLiteral("Show g&ridlines"));
            // A check box reacts only on its indicator and label, so the click goes near the left
            // edge; the centre of a wide box could miss both.
            QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(6, grid->height() / 2));
            // The background button is on the second tab, which has to be the current one before
            // the button can be clicked.
            dlg->findChild<QTabWidget *>()->setCurrentIndex(1);
            // The colour dialog opens on top of the preferences dialog, so its handler is armed
            // here, inside the first one. The click on the background button returns after the
            // colour has been accepted, and only then is OK or Cancel pressed.
            HandleNextModal([](QWidget *chooser) {
                auto *colors = qobject_cast<QColorDialog *>(chooser);
                ASSERT_NE(colors, nullptr);
                colors->setCurrentColor(QColor(0x12, 0x34, 0x56));
                colors->accept();
            });
            QTest::mouseClick(Button(dlg, QStringLiteral("&Background")), Qt::LeftButton);
            QTest::mouseClick(dlg->findChild<QDialogButtonBox *>()->button(button), Qt::LeftButton);
        });
        // Blocks until the handler above has closed the preferences dialog.
        Menu({QStringLiteral("&View"), QStringLiteral("&Preferences")})->trigger();
    }
};

} // namespace

TEST_F(AssistFrameTest, PreferencesOkRestylesTheListAndRecoloursTheTreeAtOnce)
{
    fixture.Start();
    // The grid has to be visible at the start, because the click only toggles the box and would
    // otherwise switch the grid on.
    ASSERT_TRUE(Frame().List().List().showGrid());
    const QColor textBefore = TreeText();
    ChangePreferences(QDialogButtonBox::Ok);
    EXPECT_FALSE(Frame().List().List().showGrid());
    EXPECT_EQ(TreeBase(), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(TreeText(), textBefore);
    EXPECT_EQ(fixture.Settings().ShowGridlines(), 0);
    // The setting keeps red in the lowest byte: red 0x12, green 0x34 and blue 0x56 become
    // 0x563412.
    EXPECT_EQ(fixture.Settings().TreeBkColor(-1), 0x563412);
}

TEST_F(AssistFrameTest, PreferencesCancelChangesNeitherTheViewsNorTheSettings)
{
    fixture.Start();
    const QColor baseBefore = TreeBase();
    ChangePreferences(QDialogButtonBox::Cancel);
    EXPECT_TRUE(Frame().List().List().showGrid());
    EXPECT_EQ(TreeBase(), baseBefore);
    EXPECT_EQ(fixture.Settings().ShowGridlines(), 1);
    // The argument -1 comes back when no colour is stored, so this shows that the colour picked in
    // the dialog was not saved.
    EXPECT_EQ(fixture.Settings().TreeBkColor(-1), -1);
}

TEST_F(AssistFrameTest, F1OpensTheManualAtItsIndex)
{
    QTemporaryDir program;
    QDir(program.path()).mkpath(QStringLiteral("help"));
    QFile index(program.filePath(QStringLiteral("help/index.htm")));
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("<html><head><title>Calyx Music manual</title></head><body>Welcome</body></html>");
    // Closing writes the page to disk before the help browser reads it.
    index.close();
    const QByteArray saved = qgetenv("CALYX_PROGRAM_DIR");
    qputenv("CALYX_PROGRAM_DIR", program.path().toLocal8Bit());

    fixture.Start();
    PressKey(Frame().List().List(), Qt::Key_F1);
    CHelpWindow *help = nullptr;
    // The test gets no pointer to the help window, so it looks through the top-level widgets.
    // Hidden ones are passed over, so a closed help window does not count.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *candidate = qobject_cast<CHelpWindow *>(widget); candidate && candidate->isVisible())
            help = candidate;
    }
    // Restored before the assertion below, because a fatal failure leaves the test at once and
    // later tests would then run with the temporary directory.
    qputenv("CALYX_PROGRAM_DIR", saved);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->Browser()->source(), QUrl::fromLocalFile(program.filePath(QStringLiteral("help/index.htm"))));
    EXPECT_TRUE(help->Browser()->toPlainText().contains(QStringLiteral("Welcome")));
    help->close();
}

TEST_F(AssistFrameTest, HelpMenuOpensTheTipAndTheAboutBox)
{
    fixture.Start();
    const struct { const char *item; const char *title; } cases[] = {
        {"&Tip of the Day", "Calyx Music Tip of the Day"},
        {"About Calyx Music...", "About Calyx Music 1.10"},
    };
    for (const auto &c : cases) {
        QString title;
        // The title is read while the window is open, then Escape closes it. If no modal window
        // appears, title stays empty and the comparison fails.
        HandleNextModal([&title](QWidget *modal) {
            title = modal->windowTitle();
            TestSupport::PressKeyIn(modal, Qt::Key_Escape);
        });
        QAction *action = Menu({QStringLiteral("&Help"), QString::fromUtf8(c.item)});
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        EXPECT_EQ(title, QString::fromUtf8(c.title));
    }
}

TEST_F(AssistFrameTest, FoldersButtonGroupsByArtistAndToolbarAndMenusShareIcons)
{
    fixture.Start();
    // Starts from grouping by genre, so that the change to artist must come from the click on the
    // button.
    Menu({QStringLiteral("&View"), QStringLiteral("&Folders"), QStringLiteral("&Genres")})->trigger();
    ASSERT_EQ(CCollectionDoc::GetTreeGrouping(), int(FOLDER_GENRE));
    QToolButton *folders = nullptr;
    for (QToolButton *button : ToolBar()->findChildren<QToolButton *>()) {
        if (button->toolTip() == QStringLiteral("Change view"))
            folders = button;
    }
    ASSERT_NE(folders, nullptr);
    // A click near the left edge stays clear of the arrow that a split button has on its right.
    QTest::mouseClick(folders, Qt::LeftButton, {}, QPoint(6, folders->height() / 2));
    EXPECT_EQ(CCollectionDoc::GetTreeGrouping(), int(FOLDER_ARTIST));

    // Toolbar buttons show the menu commands themselves, so the icons are the same.
    QAction *newPost = Menu({QStringLiteral("&Record"), QStringLiteral("&New Post")});
    // Compares pointers: the button must hold the very same action as the menu, not a copy with
    // equal text.
    EXPECT_EQ(ToolBar()->ButtonFor(newPost)->defaultAction(), newPost);
    for (QToolButton *button : ToolBar()->findChildren<QToolButton *>())
        EXPECT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
    for (const QStringList &path : {QStringList{QStringLiteral("&File"), QStringLiteral("E&xit")},
                                    QStringList{QStringLiteral("&Help"), QStringLiteral("Contents")},
                                    QStringList{QStringLiteral("&Internet"), QStringLiteral("&Email Support")},
                                    QStringList{QStringLiteral("&File"), QStringLiteral("&Export as"),
                                                QStringLiteral("&XML Format")},
                                    QStringList{QStringLiteral("&Lists"), QStringLiteral("&Artist")}})
        EXPECT_FALSE(Menu(path)->icon().isNull()) << path.join(QLatin1Char('>')).toStdString();
}

TEST_F(AssistFrameTest, LabelModeSurvivesARestartOfTheWindow)
{
    fixture.Start();
    EXPECT_EQ(ToolBar()->TextMode(), 1);
    HandleNextModal([](QWidget *popup) {
        auto *menu = qobject_cast<QMenu *>(popup);
        ASSERT_NE(menu, nullptr);
        // Picks the first entry of the popup menu, which is expected to change the text mode from
        // 1 to 0.
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
    });
    const QPoint pos = ToolBar()->rect().center();
    // The context menu event is sent directly, with the same point in toolbar and in screen
    // coordinates. sendEvent returns after the menu has closed, so the new mode can be checked
    // right away.
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, ToolBar()->mapToGlobal(pos));
    QApplication::sendEvent(ToolBar(), &event);
    EXPECT_EQ(ToolBar()->TextMode(), 0);
    // ToolBar() searches the current frame on each call, so after the restart it returns the new
    // toolbar and no old pointer is used. Mode 0 must therefore have been kept outside the window.
    fixture.Stop();
    fixture.Start();
    EXPECT_EQ(ToolBar()->TextMode(), 0);
    for (QToolButton *button : ToolBar()->findChildren<QToolButton *>())
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly) << button->toolTip().toStdString();
}
