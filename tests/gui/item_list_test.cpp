/*
 * Drives the item list of a real main window over forty fixture items and checks that the detail
 * pane follows the selection, that the header shows the sort, and that column order and sort
 * column outlast hidden columns and a restart. The test class reaches the list and its header
 * through the fixture's frame on each call, so its helpers also work after a second Start. Start
 * must run before a test touches the window; one test first writes the settings file.
 */
#include "Utf8.h"
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"

#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "settings/Settings.h"
#include "views/BottomView.h"
#include "views/ItemListCtrl.h"
#include "views/ItemListModel.h"
#include "views/SortHeaderCtrl.h"
#include "views/TopView.h"

#include <QAction>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

using TestSupport::S;

// Forty items, artists "Artist 00" to "Artist 39" but one "Moss Garden" (the last row), enough
// to page through.
QList<FixtureItem> ManyItems()
{
    QList<FixtureItem> items;
    for (int i = 0; i < 40; ++i) {
        // The number is padded to two digits so that text order equals number order: "Artist 02"
        // sorts before "Artist 10". "Moss Garden" sorts behind them all.
        const QString artist = i == 25 ? S("Moss Garden") : QStringLiteral("Artist %1").arg(i, 2, 10, QLatin1Char('0'));
        items.append({artist, QStringLiteral("Title %1").arg(i), 1960 + i, S("Pop")});
    }
    return items;
}

class ItemListTest : public ::testing::Test
{
protected:
    CMainWindowFixture fixture{ManyItems()};

    CMainFrame &Frame() { return fixture.Frame(); }
    CTopView &List() { return Frame().List(); }
    CItemListCtrl &ListCtrl() { return List().List(); }
    CSortHeaderCtrl &Header() { return ListCtrl().Header(); }
    // The current row: the one the pane shows (a drag selects the rows it passes).
    int SelectedRow()
    {
        // Gives -1 when there is no current row or it is not selected, a value that fails either
        // kind of row check in the detail pane test.
        const QModelIndex current = ListCtrl().currentIndex();
        return current.isValid() && ListCtrl().selectionModel()->isSelected(current) ? current.row() : -1;
    }
    QString RowArtist(int row) { return ListCtrl().model()->index(row, 0).data().toString(); }
    void ToggleColumn(const char *title)
    {
        QAction *action = FindMenuAction(Frame(), {S("&View"), S("&Columns"), S(title)});
        ASSERT_NE(action, nullptr) << title;
        action->trigger();
    }
    // The header titles from left to right as the user sees them.
    QStringList ShownTitles()
    {
        // p is a position on the screen, which logicalIndex turns into the model's column. count()
        // would include a section merely hidden in the header, so the title lists in the tests
        // hold only if hiding a column takes it out of the model.
        QStringList titles;
        for (int p = 0; p < Header().count(); ++p)
            titles << ListCtrl().model()->headerData(Header().logicalIndex(p), Qt::Horizontal).toString();
        return titles;
    }
    QPoint RowCenter(int row) { return ListCtrl().visualRect(ListCtrl().model()->index(row, 0)).center(); }
};

TEST_F(ItemListTest, TheDetailPaneFollowsEveryWayTheSelectionMoves)
{
    fixture.Start();
    const int last = ListCtrl().model()->rowCount() - 1;
    // row gives the expected row, or a negative value where the distance depends on the window's
    // height.
    struct Way
    {
        const char *name;
        std::function<void()> act;
        std::function<int()> row;
    };
    // The order matters, as each way starts where the one before ended: the drag ends on row 4,
    // Page Down goes beyond row 5, End reaches 39, Home 0, Down 1, and typing "Moss" 39 again.
    const Way ways[] = {
        {"press, drag and release",
         [&] {
             QWidget *viewport = ListCtrl().viewport();
             QTest::mousePress(viewport, Qt::LeftButton, {}, RowCenter(1));
             // In a move event no button is the cause, but the left one is listed as held; without
             // that the view would not see a drag.
             QMouseEvent move(QEvent::MouseMove, QPointF(RowCenter(4)), viewport->mapToGlobal(QPointF(RowCenter(4))),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(viewport, &move);
             QTest::mouseRelease(viewport, Qt::LeftButton, {}, RowCenter(4));
         },
         [] { return 4; }},
        {"Page Down", [] { TestSupport::PressKey(Qt::Key_PageDown); }, [] { return -1; }},
        {"End", [] { TestSupport::PressKey(Qt::Key_End); }, [&] { return last; }},
        {"Home", [] { TestSupport::PressKey(Qt::Key_Home); }, [] { return 0; }},
        {"Down", [] { TestSupport::PressKey(Qt::Key_Down); }, [] { return 1; }},
        {"type-ahead", [] { TestSupport::TypeText(S("Moss")); }, [&] { return last; }},
    };
    TestSupport::FocusOn(&ListCtrl());
    for (const Way &way : ways) {
        const int before = SelectedRow();
        way.act();
        const int expected = way.row();
        // For Page Down before is 4, so the row must be at least 6; a step of a single row, to 5,
        // fails.
        if (expected >= 0)
            EXPECT_EQ(SelectedRow(), expected) << way.name;
        else
            EXPECT_GT(SelectedRow(), before + 1) << way.name;
        // Keeps the next check from passing merely because both sides report -1.
        EXPECT_NE(List().SelectedItem(), -1) << way.name;
        EXPECT_EQ(Frame().Detail().CurrentItem(), List().SelectedItem()) << way.name;
    }
    EXPECT_EQ(RowArtist(SelectedRow()), S("Moss Garden"));
}

TEST_F(ItemListTest, TheSortedColumnShowsTheArrowInItsDirection)
{
    fixture.Start();
    EXPECT_TRUE(Header().isSortIndicatorShown());
    for (const Qt::SortOrder arrow : {Qt::DescendingOrder, Qt::AscendingOrder}) {
        ClickHeader(Header(), 2);
        EXPECT_TRUE(Header().isSortIndicatorShown());
        EXPECT_EQ(Header().sortIndicatorSection(), 2);
        EXPECT_EQ(Header().sortIndicatorOrder(), arrow);
    }
}

TEST_F(ItemListTest, ShowingAndHidingColumnsKeepsTheDraggedOrderAndTheSortColumn)
{
    fixture.Start();
    Header().moveSection(Header().visualIndex(2), 0); // the user drags Record Year to the front
    ClickHeader(Header(), 1);                         // sorts by Title
    ASSERT_EQ(ShownTitles(), QStringList({S("Record Year"), S("Artist"), S("Title")}));

    // The steps build on one another, each toggling one column. Hiding Title, the sort column,
    // leaves no arrow (nullptr), and showing it again brings the arrow back, so the choice has to
    // outlast the column's absence.
    const struct
    {
        const char *column;
        QStringList titles;
        const char *sorted;
    } steps[] = {
        {"Genre", {S("Record Year"), S("Genre"), S("Artist"), S("Title")}, "Title"},
        {"Artist", {S("Record Year"), S("Genre"), S("Title")}, "Title"},
        {"Title", {S("Record Year"), S("Genre")}, nullptr},
        {"Artist", {S("Artist"), S("Record Year"), S("Genre")}, nullptr},
        {"Title", {S("Artist"), S("Title"), S("Record Year"), S("Genre")}, "Title"},
    };
    for (const auto &step : steps) {
        ToggleColumn(step.column);
        EXPECT_EQ(ShownTitles(), step.titles) << step.column;
        const int arrow = Header().sortIndicatorSection();
        const QString sorted = arrow >= 0 && arrow < Header().count()
            ? ListCtrl().model()->headerData(arrow, Qt::Horizontal).toString()
            : QString();
        EXPECT_EQ(sorted, step.sorted ? S(step.sorted) : QString()) << step.column;
    }

    fixture.Start(); // a restart keeps both
    EXPECT_EQ(ShownTitles(), QStringList({S("Artist"), S("Title"), S("Record Year"), S("Genre")}));
    EXPECT_EQ(ListCtrl().model()->headerData(Header().sortIndicatorSection(), Qt::Horizontal).toString(), S("Title"));
    EXPECT_EQ(fixture.Settings().OrderByField(), S("title"));
}

TEST_F(ItemListTest, AnOlderStoredSortColumnIndexIsReadOnceAsItsField)
{
    {
        // The inner block matters: QSettings writes its changes at the latest when it is
        // destroyed, so the value is in the file before Start.
        QSettings store(fixture.Path(QStringLiteral("Collection.ini")), QSettings::IniFormat);
        store.setValue(QStringLiteral("Settings/OrderByColumn"), 2);
    }
    fixture.Start();
    EXPECT_EQ(ListCtrl().model()->headerData(Header().sortIndicatorSection(), Qt::Horizontal).toString(),
              S("Record Year"));
    fixture.Stop();
    EXPECT_EQ(fixture.Settings().OrderByField(), S("year"));
    // Read with a fresh object after Stop. The old key must be gone, so that the number cannot
    // override the field at a later start.
    QSettings store(fixture.Path(QStringLiteral("Collection.ini")), QSettings::IniFormat);
    EXPECT_FALSE(store.contains(QStringLiteral("Settings/OrderByColumn")));
}

} // namespace
