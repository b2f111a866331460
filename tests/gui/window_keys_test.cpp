// The main window's dialogs as a person opens them with the keyboard and types at once. Also
// runs on a real X server with a window manager (the xcb lane).
#include "EditorTestSupport.h"
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"

#include "editor/ListManagerDlg.h"
#include "frame/MainFrame.h"
#include "views/FilterDlg.h"
#include "views/SearchDlg.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using EditorTest::OnNextModal;

namespace {

const QList<GuiTestSupport::FixtureItem> kItems = {
    {QStringLiteral("Amber Coast"), QStringLiteral("Tide"), 2004, QStringLiteral("Pop")},
};

// Gives an empty name when nothing has the focus, so a test fails on the comparison instead of
// following a null pointer.
QString FocusName()
{
    QWidget *focus = TestSupport::FocusTarget();
    return focus ? focus->objectName() : QString();
}

class WindowKeysTest : public ::testing::Test
{
protected:
    void SetUp() override { fixture.Start(); }
    // A handler whose dialog never opened would still be waiting, with references to variables of
    // the finished test.
    void TearDown() override { CancelModalHandlers(); }

    GuiTestSupport::CMainWindowFixture fixture{kItems};
};

} // namespace

TEST_F(WindowKeysTest, TheListManagerOpensOnItsList)
{
    QString focus;
    bool opened = false;
    // The first handler meets the popup menu. It installs the one for the list manager before
    // pressing A, since that key opens the manager.
    HandleNextModal([&](QWidget *listsMenu) {
        OnNextModal<CListManagerDlg>([&](CListManagerDlg *manager) {
            focus = FocusName();
            opened = true;
            manager->reject();
        });
        EXPECT_EQ(QApplication::activePopupWidget(), listsMenu);
        TestSupport::PressKey(Qt::Key_A); // Lists › Artist
    });
    TestSupport::PressKeyIn(&fixture.Frame(), Qt::Key_L, Qt::AltModifier);
    // The manager may open only after the key press has returned, so the test waits for it before
    // comparing the focus.
    EXPECT_TRUE(QTest::qWaitFor([&] { return opened; }));
    EXPECT_EQ(focus, QStringLiteral("valueList"));
}

TEST_F(WindowKeysTest, EnterInAFreshSearchAsksForAPatternWithTheKeyboardInItsFirstField)
{
    QString searchFocus, patternFocus;
    OnNextModal<CSearchDlg>([&](CSearchDlg *search) {
        searchFocus = FocusName();
        OnNextModal<CFilterDlg>([&](CFilterDlg *pattern) {
            patternFocus = FocusName();
            pattern->reject();
        });
        // The focus is on the add button, so Enter must press it and open the pattern dialog.
        // After that dialog is rejected the search must still be open, which shows that Enter did
        // not also trigger its default button.
        TestSupport::PressKey(Qt::Key_Return);
        EXPECT_TRUE(search->isVisible()) << "Enter closed the search";
        search->reject();
    });
    TestSupport::PressKeyIn(&fixture.Frame(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(searchFocus, QStringLiteral("addButton"));
    EXPECT_EQ(patternFocus, QStringLiteral("fieldCombo"));
}
