#include "gui_MainWindowFixture.h"

#include "frame/MainFrame.h"
#include "views/LeftView.h"
#include "settings/Settings.h"
#include "views/ItemListCtrl.h"
#include "views/SortHeaderCtrl.h"
#include "views/TopView.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

const QString kArtist = QStringLiteral("Harbour Lights Orchestra");
const QString kCutArtist =
    QStringLiteral("The Extraordinarily Long Named Harbour Lights Orchestra and Their Friends From Far Away Places");

enum Column { ArtistColumn = 0, TitleColumn = 1, YearColumn = 2 };

int Width(CMainFrame &frame, int column)
{
    return frame.List().List().Header().sectionSize(column);
}

// The fit is made once the list is on screen with its rows.
bool WaitForFit(CMainFrame &frame)
{
    CSortHeaderCtrl &header = frame.List().List().Header();
    return QTest::qWaitFor([&] { return header.stretchLastSection(); }, 30000);
}

// Drags the right edge of a column's header as a mouse does.
void DragColumnEdge(CSortHeaderCtrl &header, int column, int by)
{
    QWidget *area = header.viewport();
    const QPoint edge(header.sectionViewportPosition(column) + header.sectionSize(column) - 1, header.height() / 2);
    QTest::mousePress(area, Qt::LeftButton, {}, edge);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(area, edge + QPoint(by * step / 4, 0));
    QTest::mouseRelease(area, Qt::LeftButton, {}, edge + QPoint(by, 0));
}

} // namespace

TEST(ColumnFitTest, WithoutStoredWidthsColumnsFitTheirContentsAndTheLastFillsTheList)
{
    CMainWindowFixture fixture{{{kArtist, QStringLiteral("Tide"), 2004, QStringLiteral("Pop")},
                                {QStringLiteral("Zora"), QStringLiteral("Sky"), 1999, QStringLiteral("Jazz")}}};
    CMainFrame &frame = fixture.Start();
    ASSERT_TRUE(WaitForFit(frame));
    CItemListCtrl &list = frame.List().List();
    const int third = list.viewport()->width() / 3;
    ASSERT_GT(third, list.fontMetrics().horizontalAdvance(kArtist) + 10);

    // Wide enough for the whole name, and no wider than the longest cell or title needs.
    EXPECT_GE(Width(frame, ArtistColumn), list.fontMetrics().horizontalAdvance(kArtist) + 6);
    EXPECT_LE(Width(frame, ArtistColumn), list.fontMetrics().horizontalAdvance(kArtist) + 30);
    EXPECT_LT(Width(frame, TitleColumn), 100);
    EXPECT_GE(Width(frame, TitleColumn), list.Header().fontMetrics().horizontalAdvance(QStringLiteral("Title")));
    // The last one takes the rest of the view.
    EXPECT_EQ(Width(frame, ArtistColumn) + Width(frame, TitleColumn) + Width(frame, YearColumn),
              list.viewport()->width());

    // A name longer than a third of the list is cut there (its tool tip shows it whole).
    fixture.Stop();
    CMainWindowFixture longName{{{kCutArtist, QStringLiteral("Tide"), 2004, QStringLiteral("Pop")}}};
    CMainFrame &second = longName.Start();
    ASSERT_TRUE(WaitForFit(second));
    EXPECT_EQ(Width(second, ArtistColumn), second.List().List().viewport()->width() / 3);
}

TEST(ColumnFitTest, AStoredWidthIsKeptAndOneTheUserDragsIsStored)
{
    CMainWindowFixture fixture{{{kArtist, QStringLiteral("Tide"), 2004, QStringLiteral("Pop")}}};
    fixture.Settings().SetColumnWidth(QStringLiteral("Title"), 250);
    CMainFrame &frame = fixture.Start();
    ASSERT_TRUE(WaitForFit(frame));
    EXPECT_EQ(Width(frame, TitleColumn), 250);
    const int fitted = Width(frame, ArtistColumn);

    DragColumnEdge(frame.List().List().Header(), ArtistColumn, 40);
    ASSERT_EQ(Width(frame, ArtistColumn), fitted + 40);
    // A refill of the list leaves the dragged width alone.
    ClickTreeNode(frame.Tree(), FindTreeNode(frame.Tree(), kArtist));
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.List().Caption() == kArtist; }));
    QCoreApplication::processEvents(); // the fit after the refill
    EXPECT_EQ(Width(frame, ArtistColumn), fitted + 40);

    fixture.Stop();
    EXPECT_EQ(fixture.Settings().StoredColumnWidth(QStringLiteral("Artist")), fitted + 40);
    EXPECT_EQ(fixture.Settings().StoredColumnWidth(QStringLiteral("Title")), 250);
    // The last column filled the rest: that width was not chosen, so none is stored.
    EXPECT_EQ(fixture.Settings().StoredColumnWidth(QStringLiteral("Record Year")), std::nullopt);

    CMainFrame &restarted = fixture.Start();
    ASSERT_TRUE(WaitForFit(restarted));
    EXPECT_EQ(Width(restarted, ArtistColumn), fitted + 40);
    EXPECT_EQ(Width(restarted, TitleColumn), 250);
}
