/*
 * Puts the text toolbar into a bare main window and checks its label modes, the context menu that
 * switches them, and its drop-down buttons. A test first makes a Fixture, which keeps the settings
 * in a temporary ini file, stores a label mode there if it needs one, and then builds a
 * ToolBarWindow from those settings. The order matters, because the toolbar takes its starting
 * mode from the settings it is given. StylesOf then reads the seven buttons in a fixed order, so a
 * whole mode can be compared with one list.
 */
#include "frame/MainToolBar.h"
#include "frame/TextToolBar.h"
#include "gui_modal.h"
#include "settings/Settings.h"
#include "gui_Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A window with the frame's commands, as the main frame gives them to the toolbar.
class ToolBarWindow
{
public:
    explicit ToolBarWindow(CSettings &settings)
    {
        // The window is the parent of each action and deletes it, so the pointers kept in commands
        // need no cleanup.
        auto action = [this](const QString &text, const QString &tip) {
            auto *a = new QAction(text, &window);
            a->setToolTip(tip);
            return a;
        };
        commands.newPost = action(QStringLiteral("&New Post"), QStringLiteral("New Post (Ins)"));
        commands.editPost = action(QStringLiteral("&Edit Post"), QStringLiteral("Edit Post (Enter)"));
        commands.deletePost = action(QStringLiteral("&Delete Post"), QStringLiteral("Delete Post (Del)"));
        commands.printCurrent = action(QStringLiteral("&Current Post"), QStringLiteral("Print current post (Ctrl+P)"));
        commands.printAll = action(QStringLiteral("&All Posts"), QStringLiteral("Print all posts"));
        commands.printXsl = action(QStringLiteral("All Posts Using XSL"), QStringLiteral("Print using XSL"));
        commands.search = action(QStringLiteral("&Search"), QStringLiteral("Find (Ctrl+F)"));
        // The number of entries and their texts are arbitrary to the tests, but the first entry of
        // each list matters: a click on the Lists or Folders button runs it.
        for (int i = 0; i < 16; ++i)
            commands.lists.append(action(QStringLiteral("List %1").arg(i), QString()));
        for (int i = 0; i < 5; ++i)
            commands.folders.append(action(QStringLiteral("Folder %1").arg(i), QString()));
        toolbar = new CTextToolBar(settings, &window);
        window.addToolBar(toolbar);
        BuildMainToolBar(*toolbar, commands);
        // The window has to be shown, since the tests send mouse clicks to positions that come
        // from the laid-out buttons and menus.
        window.show();
    }

    QToolButton *Button(QAction *command) const { return toolbar->ButtonFor(command); }
    // Lists and Folders have no single command in the struct to look them up by, so they are found
    // by the text of their default action. Gives null if no button matches.
    QToolButton *ButtonWithText(const QString &label) const
    {
        for (QToolButton *button : toolbar->findChildren<QToolButton *>()) {
            if (button->defaultAction() && button->defaultAction()->text() == label)
                return button;
        }
        return nullptr;
    }
    QList<QToolButton *> CommandButtons() const
    {
        // The order is New, Edit, Delete, Print, Search, Lists, Folders. The expected styles,
        // labels and tips below are written in the same order, so a change here must be made there
        // too.
        return {Button(commands.newPost), Button(commands.editPost), Button(commands.deletePost),
                Button(commands.printCurrent), Button(commands.search), ButtonWithText(QStringLiteral("Lists")),
                ButtonWithText(QStringLiteral("Folders"))};
    }

    // Opens the toolbar's context menu, lets choose() act on it, and returns after it closed.
    void ContextMenu(const std::function<void(QMenu *)> &choose)
    {
        // Registered before the event is sent, because the menu opens and closes within the
        // sendEvent call below. A failed ASSERT leaves this handler alone, not the test that
        // called ContextMenu.
        HandleNextModal([choose](QWidget *popup) {
            auto *menu = qobject_cast<QMenu *>(popup);
            ASSERT_NE(menu, nullptr);
            choose(menu);
            // The callback may have closed the menu already by clicking an item or pressing
            // Escape. If it merely looked at the menu, it is closed here so that sendEvent can
            // return.
            if (menu->isVisible())
                menu->close();
        });
        const QPoint pos = toolbar->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, toolbar->mapToGlobal(pos));
        QApplication::sendEvent(toolbar, &event);
    }

    // Parent of the actions and the toolbar, so the raw pointers below are good for as long as
    // this member lives.
    QMainWindow window;
    MainToolBarCommands commands;
    CTextToolBar *toolbar = nullptr;
};

struct Fixture
{
    // Declared before settings so that it is destroyed after it: the ini file's directory must
    // outlast the object that uses the file.
    QTemporaryDir dir;
    std::unique_ptr<CSettings> settings;
    QString path() const { return dir.filePath(QStringLiteral("Collection.ini")); }
    Fixture() { settings = std::make_unique<CSettings>(path()); }
    // Stands in for closing and reopening the program. The new object is built before the old one
    // is deleted, so without the Sync it could read a file that still lacks the latest values. A
    // ToolBarWindow made from the old settings must be gone before this call, as the object it was
    // given is deleted here.
    void Restart()
    {
        settings->Sync();
        settings = std::make_unique<CSettings>(path());
    }
};

void ClickItem(QMenu *menu, QAction *action)
{
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
}

// Compares the full text, including the ampersand of the mnemonic, and gives null if no action has
// it.
QAction *MenuAction(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

using Styles = QList<Qt::ToolButtonStyle>;
// One-letter names keep the seven-column style tables below readable on one line.
constexpr Qt::ToolButtonStyle I = Qt::ToolButtonIconOnly;
constexpr Qt::ToolButtonStyle B = Qt::ToolButtonTextBesideIcon;
constexpr Qt::ToolButtonStyle U = Qt::ToolButtonTextUnderIcon;

Styles StylesOf(const ToolBarWindow &w)
{
    Styles styles;
    for (QToolButton *button : w.CommandButtons())
        styles.append(button->toolButtonStyle());
    return styles;
}

} // namespace

TEST(TextToolBarTest, StoredLabelModeDecidesWhichButtonsShowText)
{
    // Buttons: New, Edit, Delete, Print, Search, Lists, Folders.
    const struct { int stored; Styles styles; } cases[] = {
        {-100, {B, I, I, I, B, I, B}}, // no stored value: selective text
        {0, {I, I, I, I, I, I, I}},
        {1, {B, I, I, I, B, I, B}},
        {2, {U, U, U, U, U, U, U}},
        {7, {B, I, I, I, B, I, B}}, // unknown value: the default mode
    };
    // A new Fixture for each case keeps a stored mode from leaking into the next one. The value
    // -100 is never written: it marks the case in which the settings have no stored mode.
    for (const auto &c : cases) {
        Fixture f;
        if (c.stored != -100)
            f.settings->SetTbText(c.stored);
        ToolBarWindow w(*f.settings);
        EXPECT_EQ(StylesOf(w), c.styles) << "TbText " << c.stored;
    }
}

TEST(TextToolBarTest, ButtonsShowTheirLabelsAndKeepTheCommandTips)
{
    Fixture f;
    f.settings->SetTbText(2);
    ToolBarWindow w(*f.settings);
    QStringList labels, tips;
    for (QToolButton *button : w.CommandButtons()) {
        // The button's text is the short label, such as New, while its action is still called
        // "&New Post". Lists and Folders have tips of their own, since their first commands were
        // created with empty ones.
        labels.append(button->text());
        tips.append(button->toolTip());
    }
    EXPECT_EQ(labels, (QStringList{QStringLiteral("New"), QStringLiteral("Edit"), QStringLiteral("Delete"),
                                   QStringLiteral("Print"), QStringLiteral("Search"), QStringLiteral("Lists"),
                                   QStringLiteral("Folders")}));
    EXPECT_EQ(tips, (QStringList{QStringLiteral("New Post (Ins)"), QStringLiteral("Edit Post (Enter)"),
                                 QStringLiteral("Delete Post (Del)"), QStringLiteral("Print current post (Ctrl+P)"),
                                 QStringLiteral("Find (Ctrl+F)"), QStringLiteral("Manage lists"),
                                 QStringLiteral("Change view")}));
    // The menus keep the commands' own texts.
    EXPECT_EQ(w.commands.newPost->text(), QStringLiteral("&New Post"));
}

TEST(TextToolBarTest, ContextMenuChoiceAppliesAtOnceAndSurvivesARestart)
{
    Fixture f;
    {
        // The block ends the first window before Restart replaces the settings it was built on.
        ToolBarWindow w(*f.settings);
        w.ContextMenu([](QMenu *menu) {
            QAction *noText = MenuAction(menu, QStringLiteral("&No Text"));
            QAction *selective = MenuAction(menu, QStringLiteral("&Selective Text on Right"));
            ASSERT_TRUE(noText && selective);
            // Nothing is stored yet, so the default mode 1 applies and its menu entry is the
            // checked one.
            EXPECT_FALSE(noText->isChecked());
            EXPECT_TRUE(selective->isChecked());
            ClickItem(menu, noText);
        });
        EXPECT_EQ(StylesOf(w), (Styles{I, I, I, I, I, I, I}));
        EXPECT_EQ(w.toolbar->TextMode(), 0);
    }
    f.Restart();
    // The default is 1, so reading 0 proves that the choice reached the file.
    EXPECT_EQ(f.settings->TbText(), 0);
    ToolBarWindow w(*f.settings);
    EXPECT_EQ(StylesOf(w), (Styles{I, I, I, I, I, I, I}));
    w.ContextMenu([](QMenu *menu) {
        EXPECT_TRUE(MenuAction(menu, QStringLiteral("&No Text"))->isChecked());
        ClickItem(menu, MenuAction(menu, QStringLiteral("&Selective Text on Right")));
    });
    EXPECT_EQ(StylesOf(w), (Styles{B, I, I, I, B, I, B}));
    EXPECT_EQ(f.settings->TbText(), 1);
}

TEST(TextToolBarTest, UnderTextModeShowsNoCheckMarkAndDismissingTheMenuChangesNothing)
{
    Fixture f;
    f.settings->SetTbText(2);
    ToolBarWindow w(*f.settings);
    w.ContextMenu([](QMenu *menu) {
        // The menu has no checked entry for mode 2, which comes from the settings alone in this
        // test. Escape then closes the menu without a choice, and the mode must still be 2.
        for (QAction *action : menu->actions())
            EXPECT_FALSE(action->isChecked()) << action->text().toStdString();
        TestSupport::PressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(w.toolbar->TextMode(), 2);
    EXPECT_EQ(StylesOf(w), (Styles{U, U, U, U, U, U, U}));
}

TEST(TextToolBarTest, ListsAndFoldersButtonsRunTheirFirstCommandAndOpenFullMenus)
{
    Fixture f;
    ToolBarWindow w(*f.settings);
    QSignalSpy artistList(w.commands.lists.first(), &QAction::triggered);
    QSignalSpy byArtist(w.commands.folders.first(), &QAction::triggered);
    QSignalSpy printCurrent(w.commands.printCurrent, &QAction::triggered);

    QToolButton *lists = w.ButtonWithText(QStringLiteral("Lists"));
    QToolButton *folders = w.ButtonWithText(QStringLiteral("Folders"));
    QToolButton *print = w.Button(w.commands.printCurrent);
    ASSERT_TRUE(lists && folders && print);
    // A click on the button's face (left part, away from the arrow).
    const auto clickFace = [](QToolButton *button) { QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2)); };
    clickFace(lists);
    clickFace(folders);
    clickFace(print);
    // One click, one run of the first command: the face of the button must not just open the menu.
    EXPECT_EQ(artistList.count(), 1);
    EXPECT_EQ(byArtist.count(), 1);
    EXPECT_EQ(printCurrent.count(), 1);

    ASSERT_TRUE(lists->menu() && folders->menu() && print->menu());
    // These two menus hold the frame's own actions in the same order, not copies. Print differs:
    // its entries have their own texts with shortcuts, so the checks further down test that they
    // pass a trigger on and follow the enabled state.
    EXPECT_EQ(lists->menu()->actions(), w.commands.lists);
    EXPECT_EQ(folders->menu()->actions(), w.commands.folders);
    EXPECT_EQ(lists->menu()->defaultAction(), w.commands.lists.first());
    QStringList printItems;
    for (QAction *action : print->menu()->actions())
        printItems.append(action->text());
    EXPECT_EQ(printItems, (QStringList{QStringLiteral("&Print Current Post\tCtrl+P"),
                                       QStringLiteral("Print &All Posts\tCtrl+Shift+P"),
                                       QStringLiteral("Print using XSL")}));

    // The drop-down's items run the frame's commands and follow their enabled state.
    QSignalSpy printAll(w.commands.printAll, &QAction::triggered);
    // Entry 1 is Print All and entry 2 is the XSL print, as in the list of texts above.
    print->menu()->actions().at(1)->trigger();
    EXPECT_EQ(printAll.count(), 1);
    // Disabled after the menu was built, so the entry has to follow later changes and not just
    // copy the state once.
    w.commands.printXsl->setEnabled(false);
    EXPECT_FALSE(print->menu()->actions().at(2)->isEnabled());
}

TEST(TextToolBarTest, AddDropDownRefusesASecondDropDown)
{
    Fixture f;
    ToolBarWindow w(*f.settings);
    QMenu other;
    other.addAction(QStringLiteral("Other"));
    QToolButton *print = w.Button(w.commands.printCurrent);
    QMenu *before = print->menu();
    // Print got its menu from BuildMainToolBar. The refusal must leave that menu in place, hence
    // the comparison with the pointer taken before.
    EXPECT_FALSE(w.toolbar->AddDropDown(w.commands.printCurrent, &other));
    EXPECT_EQ(print->menu(), before);
    // A button without one takes it.
    EXPECT_TRUE(w.toolbar->AddDropDown(w.commands.search, &other));
    EXPECT_EQ(w.Button(w.commands.search)->menu(), &other);
    // Even the same menu is refused the second time: what counts is that the button already has
    // one.
    EXPECT_FALSE(w.toolbar->AddDropDown(w.commands.search, &other));
}
