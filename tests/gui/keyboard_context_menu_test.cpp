// Shift+F10 and the Menu key open the list's and the tree's context menus at the current item,
// wherever the mouse is. Also runs on a real X server (the xcb lane), where the window system
// sends its own context-menu event for the Menu key, at the pointer.
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"
#include "gui_modal.h"

#include "frame/MainFrame.h"
#include "views/ItemListCtrl.h"
#include "views/LeftView.h"
#include "views/TopView.h"

#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QList<GuiTestSupport::FixtureItem> kItems = {
    {QStringLiteral("Amber Coast"), QStringLiteral("Tide"), 2004, QStringLiteral("Pop")},
    {QStringLiteral("Brass Harbour"), QStringLiteral("Lanterns"), 1998, QStringLiteral("Jazz")},
    {QStringLiteral("Cobalt Drive"), QStringLiteral("Northern"), 2011, QStringLiteral("Rock")},
};

struct ShownMenu
{
    QStringList texts;
    QPoint topLeft;
    QPoint itemMiddle; // of the current item while the menu shows
};

class KeyboardContextMenuTest : public ::testing::Test
{
protected:
    void SetUp() override { fixture.Start(); }
    void TearDown() override { CancelModalHandlers(); }

    // The menu that the key opens in view, with the pointer parked far from the current item.
    ShownMenu MenuFromKey(QAbstractItemView &view, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        TestSupport::FocusOn(&view);
        QCursor::setPos(fixture.Frame().mapToGlobal(QPoint(fixture.Frame().width() - 5, fixture.Frame().height() - 5)));
        ShownMenu shown;
        bool opened = false;
        HandleNextModal([&](QWidget *popup) {
            opened = true;
            if (auto *menu = qobject_cast<QMenu *>(popup)) {
                for (const QAction *action : menu->actions())
                    if (!action->isSeparator())
                        shown.texts.append(action->text());
                shown.topLeft = menu->geometry().topLeft();
            }
            shown.itemMiddle = CurrentItemMiddle(view);
            TestSupport::PressKey(Qt::Key_Escape);
        });
        TestSupport::PressKey(key, modifiers);
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened && !QApplication::activePopupWidget(); }, 10000));
        CancelModalHandlers();
        return shown;
    }

    // Where the menu of the current item opens: the middle of what shows of it, on the screen.
    static QPoint CurrentItemMiddle(const QAbstractItemView &view)
    {
        const QRect shown = view.visualRect(view.currentIndex()).intersected(view.viewport()->rect());
        return view.viewport()->mapToGlobal(shown.center());
    }

    GuiTestSupport::CMainWindowFixture fixture{kItems};
};

} // namespace

TEST_F(KeyboardContextMenuTest, TheKeysOpenTheMenuOfTheListAndTheTreeAtTheCurrentItem)
{
    const bool menuKeySent = QGuiApplication::platformName() == QStringLiteral("xcb");
    CItemListCtrl &list = fixture.Frame().List().List();
    CLeftView &tree = fixture.Frame().Tree();
    // The folder first: choosing it fills the list anew.
    GuiTestSupport::ClickTreeNode(tree, GuiTestSupport::FindTreeNode(tree, QStringLiteral("Brass Harbour")));
    ASSERT_TRUE(QTest::qWaitFor([&list] { return list.model()->rowCount() == 1; }));
    QCoreApplication::processEvents(); // the columns fitted to the new rows, as a person sees them
    GuiTestSupport::ClickRow(list, 0);
    const QStringList listEntries = {QStringLiteral("&New Post"), QStringLiteral("&Edit Post"),
                                     QStringLiteral("&Delete Post"), QStringLiteral("&Find\tCtrl+F")};
    // The grouping of View › Folders.
    const QStringList treeEntries = {QStringLiteral("&Artists"), QStringLiteral("&Country"), QStringLiteral("&Genres"),
                                     QStringLiteral("&Languages"), QStringLiteral("&Media Type"), QStringLiteral("Show &Counts")};
    const struct
    {
        const char *name;
        QAbstractItemView *view;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QStringList entries;
    } cases[] = {
        {"Shift+F10 in the list", &list, Qt::Key_F10, Qt::ShiftModifier, listEntries},
        {"the Menu key in the list", &list, Qt::Key_Menu, Qt::NoModifier, listEntries},
        {"Shift+F10 in the tree", &tree, Qt::Key_F10, Qt::ShiftModifier, treeEntries},
        {"the Menu key in the tree", &tree, Qt::Key_Menu, Qt::NoModifier, treeEntries},
    };
    for (const auto &c : cases) {
        // Offscreen no window system turns the Menu key into a context-menu request.
        if (c.key == Qt::Key_Menu && !menuKeySent)
            continue;
        SCOPED_TRACE(c.name);
        const ShownMenu shown = MenuFromKey(*c.view, c.key, c.modifiers);
        EXPECT_EQ(shown.texts, c.entries);
        EXPECT_LE((shown.topLeft - shown.itemMiddle).manhattanLength(), 2)
            << shown.topLeft.x() << "," << shown.topLeft.y() << " for " << shown.itemMiddle.x() << "," << shown.itemMiddle.y();
    }
}
