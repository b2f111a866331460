/*
 * Rests the mouse, by a synthetic help event, on text too wide for its place and expects a tooltip
 * with the whole text. Both tests open a main window on one item with long names, get a rectangle
 * in viewport coordinates from the tree, the list or its header, and pass it to ToolTipAt. The
 * text must really be cut at that moment, so the columns are narrowed first.
 */
#include "gui_MainWindowFixture.h"

#include "frame/MainFrame.h"
#include "views/ItemListCtrl.h"
#include "views/LeftView.h"
#include "views/SortHeaderCtrl.h"
#include "views/TopView.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

const QString kLongArtist = QStringLiteral("The Extraordinarily Long Named Harbour Lights Orchestra");
const QString kLongTitle = QStringLiteral("Twelve Songs Recorded Live at Kestrel Avenue in the Rain");

// The tooltip a person gets when the mouse rests at that point of the view.
QString ToolTipAt(QAbstractItemView &view, const QRect &cell)
{
    QToolTip::hideText();
    // Four pixels in from the left edge stays on the visible part of a cell that runs past the
    // viewport.
    const QPoint at(cell.left() + 4, cell.center().y());
    QHelpEvent event(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    // sendEvent delivers at once, so the tooltip can be read on the next line.
    QApplication::sendEvent(view.viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace

TEST(CutNamesTest, ACutNameInTheTreeOrTheListShowsWhole)
{
    CMainWindowFixture fixture{{{kLongArtist, kLongTitle, 2004, QStringLiteral("Pop")}}};
    CMainFrame &frame = fixture.Start();
    CLeftView &tree = frame.Tree();
    QTreeWidgetItem *node = FindTreeNode(tree, kLongArtist);
    ASSERT_NE(node, nullptr);
    tree.scrollToItem(node);
    const QRect nodeRect = tree.visualItemRect(node);
    ASSERT_LT(tree.viewport()->width(), tree.fontMetrics().horizontalAdvance(kLongArtist)); // cut
    EXPECT_EQ(ToolTipAt(tree, nodeRect), kLongArtist);

    CItemListCtrl &list = frame.List().List();
    list.Header().resizeSection(1, 60);
    const QRect cell = list.visualRect(list.model()->index(0, 1));
    ASSERT_LT(cell.width(), list.fontMetrics().horizontalAdvance(kLongTitle));
    EXPECT_EQ(ToolTipAt(list, cell), kLongTitle);
    QToolTip::hideText();
}

TEST(CutNamesTest, ACutColumnTitleShowsWhole)
{
    CMainWindowFixture fixture{{{kLongArtist, kLongTitle, 2004, QStringLiteral("Pop")}}};
    CMainFrame &frame = fixture.Start();
    CSortHeaderCtrl &header = frame.List().List().Header();
    // Shown after the fit, which would size it back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return header.stretchLastSection(); }));
    // Twelve pixels still leave room for the point ToolTipAt uses, four from the left.
    header.resizeSection(0, 12);
    const QRect title(header.sectionViewportPosition(0), 0, header.sectionSize(0), header.height());
    EXPECT_EQ(ToolTipAt(header, title), QStringLiteral("Artist"));
    QToolTip::hideText();
}
