// View › Statistics in the running main window: the figures of the list's scope, a click on a
// bar (or Enter on a table row) filtering the list, the window following changes, the exports.
#include "Utf8.h"
#include "gui_FileDialogs.h"
#include "gui_MainWindowFixture.h"
#include "gui_modal.h"

#include "frame/MainFrame.h"
#include "stats/StatChartPage.h"
#include "stats/StatisticsWindow.h"
#include "views/ItemListCtrl.h"
#include "views/TopView.h"

#include <QAction>
#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

using TestSupport::S;

// The last item carries the extra true flag and stays out of the figures: the tests expect 4
// posts, with no Rock genre and no 1970s. The other four give Pop 2, Folk 1, Jazz 1, and by decade
// 1990s 2, 1980s 1, 2000s 1. Changing a row changes those expectations.
const QList<FixtureItem> kItems = {
    {S("Amber Coast"), S("Tide"), 1999, S("Pop")},
    {S("Amber Coast"), S("Harbour"), 2001, S("Pop")},
    {S("Zora Vale"), S("Northern Lights"), 1999, S("Jazz")},
    {S("Milo & Wren"), S("Old Road"), 1987, S("Folk")},
    {S("Gone Band"), S("Binned"), 1975, S("Rock"), true},
};

// The values are the indexes given to window->Page(), so they must follow the order of the
// window's pages. Index 1 is not used here.
enum Page { GenrePage = 0, DecadePage = 2 };

class StatisticsWindowTest : public ::testing::Test
{
protected:
    // The main window has to run before its menu can be searched. A failed ASSERT here keeps the
    // test body from running, so the tests may use window without checking it for null.
    void SetUp() override
    {
        fixture.Start();
        QAction *statistics = FindMenuAction(Frame(), {S("&View"), S("S&tatistics")});
        ASSERT_NE(statistics, nullptr);
        statistics->trigger();
        // The cast gives null for other kinds of window, and the first match is kept.
        for (QWidget *shown : QApplication::topLevelWidgets())
            window = window ? window : qobject_cast<CStatisticsWindow *>(shown);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    }

    CMainFrame &Frame() { return fixture.Frame(); }
    // Sorted, so that the comparisons do not depend on the list's current sort order.
    QStringList Titles()
    {
        QStringList titles = ColumnTexts(Frame().List().List(), 1);
        titles.sort();
        return titles;
    }
    // The statistics window may refresh some time after the list has changed, so this polls its
    // total for up to 5 seconds and returns false if the number never appears.
    bool WaitForPosts(const char *posts)
    {
        return QTest::qWaitFor([&] { return window->TotalText(S("Posts")) == S(posts); }, 5000);
    }
    QStringList TableColumn(CStatChartPage &page, int column)
    {
        QStringList texts;
        for (int row = 0; row < page.Table().rowCount(); ++row)
            texts << page.Table().item(row, column)->text();
        return texts;
    }
    // Clicks the middle of the bar of a group (the row of the table), where the user sees it.
    void ClickBar(CStatChartPage &page, int group)
    {
        // The page must be the current tab, or its chart is not on screen to receive the click.
        window->Tabs().setCurrentWidget(&page);
        QChartView &view = page.ChartView();
        auto *bars = qobject_cast<QAbstractBarSeries *>(view.chart()->series().constFirst());
        ASSERT_NE(bars, nullptr);
        const bool across = bars->type() == QAbstractSeries::SeriesTypeHorizontalBar;
        // Horizontal bars count upwards from the bottom, while table rows count downwards. With
        // three groups, row 0 is bar index 2 and row 2 is bar index 0. Upright bars use the row
        // number as it is.
        const int index = across ? int(page.ShownGroups().size()) - 1 - group : group; // names read from the top
        // Half the value lies midway along the bar: a count of 2 gives 1.0, which is well inside
        // it.
        const double half = bars->barSets().constFirst()->at(index) / 2;
        // A horizontal bar has its value on x and its index on y, an upright one the reverse. The
        // point then goes from chart to scene to view coordinates, because the mouse event needs a
        // position in the viewport.
        const QPointF inChart = view.chart()->mapToPosition(across ? QPointF(half, index) : QPointF(index, half), bars);
        const QPoint at = view.mapFromScene(view.chart()->mapToScene(inChart));
        QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }

    CMainWindowFixture fixture{kItems};
    CStatisticsWindow *window = nullptr;
};

TEST_F(StatisticsWindowTest, ShowsTheFiguresOfTheListedPosts)
{
    EXPECT_EQ(window->TotalText(S("Posts")), S("4"));
    EXPECT_EQ(window->TotalText(S("Total value")), S("0.00"));
    CStatChartPage &genres = window->Page(GenrePage);
    // The largest count comes first, and the two genres with one post each follow by name.
    EXPECT_EQ(TableColumn(genres, 0), QStringList({S("Pop"), S("Folk"), S("Jazz")}));
    EXPECT_EQ(TableColumn(genres, 1), QStringList({S("2"), S("1"), S("1")}));
    // Decades in time order.
    EXPECT_EQ(TableColumn(window->Page(DecadePage), 0), QStringList({S("1980s"), S("1990s"), S("2000s")}));
}

TEST_F(StatisticsWindowTest, ClickingABarFiltersTheListAndTheWindowFollows)
{
    // Row 0 is Pop. The list is checked at once, but the window's own figures only after waiting
    // for them.
    ClickBar(window->Page(GenrePage), 0);
    EXPECT_EQ(Titles(), QStringList({S("Harbour"), S("Tide")}));
    EXPECT_EQ(Frame().DisplayedCountText(), S("Displayed Posts: 2"));
    ASSERT_TRUE(WaitForPosts("2"));
    EXPECT_TRUE(window->ScopeText().contains(S("genre = \"Pop\""))) << window->ScopeText().toStdString();

    // A second chart narrows further.
    ClickBar(window->Page(DecadePage), 0);
    // The wait above matters: only once the window shows the Pop posts alone is decade row 0 the
    // 1990s. Before that it was the 1980s. Tide (1999) stays and Harbour (2001) goes.
    EXPECT_EQ(Titles(), QStringList(S("Tide")));
    ASSERT_TRUE(WaitForPosts("1"));

    // Show All brings the whole collection back, in the list and in the window.
    PressKey(Frame().List().List(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Titles().size(), 4);
    EXPECT_TRUE(WaitForPosts("4"));
}

TEST_F(StatisticsWindowTest, EnterOnATableRowFiltersTheList)
{
    CStatChartPage &decades = window->Page(DecadePage);
    window->Tabs().setCurrentWidget(&decades);
    // The key is sent to the application's focus widget, which exists only while one of its
    // windows is active.
    window->activateWindow();
    decades.Table().setFocus();
    decades.Table().setCurrentCell(1, 0); // 1990s
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Return);
    EXPECT_EQ(Titles(), QStringList({S("Northern Lights"), S("Tide")}));
}

// The main window comes back in front of the statistics window, and a post deleted there is
// counted no more.
TEST_F(StatisticsWindowTest, FollowsAPostDeletedInTheList)
{
    ClickRow(Frame().List().List(), 0);
    // The answer is set up before the key press, because the question blocks the press until it is
    // closed.
    AnswerNextMessageBox(QMessageBox::Yes);
    PressKey(Frame().List().List(), Qt::Key_Delete);
    EXPECT_TRUE(WaitForPosts("3"));
}

TEST_F(StatisticsWindowTest, ExportsTheChartAndItsTable)
{
    CStatChartPage &genres = window->Page(GenrePage);
    const QString csv = fixture.Path(S("genres.csv"));
    HandleNextModalOf<QFileDialog>([csv](QFileDialog *dialog) { ChooseFile(dialog, csv); });
    QTest::mouseClick(genres.findChild<QPushButton *>(S("exportTableButton")), Qt::LeftButton);
    QFile table(csv);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    // The file starts with a UTF-8 byte order mark, its lines end in CR LF, and its rows keep the
    // order of the table.
    EXPECT_EQ(table.readAll(), QByteArray("\xEF\xBB\xBFGenre,Posts,Total value,Total paid\r\nPop,2,0.00,0.00\r\n"
                                          "Folk,1,0.00,0.00\r\nJazz,1,0.00,0.00\r\n"));

    // The same button writes both formats, and the name's extension selects which. PNG is
    // recognised by its signature; SVG must also contain the chart's title as readable text.
    for (const char *name : {"genres.png", "genres.svg"}) {
        const QString path = fixture.Path(S(name));
        HandleNextModalOf<QFileDialog>([path](QFileDialog *dialog) { ChooseFile(dialog, path); });
        QTest::mouseClick(genres.findChild<QPushButton *>(S("exportChartButton")), Qt::LeftButton);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        const QByteArray bytes = file.readAll();
        if (path.endsWith(S(".png")))
            EXPECT_TRUE(bytes.startsWith("\x89PNG")) << name;
        else
            EXPECT_TRUE(bytes.contains("<svg") && bytes.contains("Posts by genre")) << name;
    }
}

} // namespace
