// Another program holds the catalog for a moment: the window shows the wait cursor while a
// command waits for it, and the command then goes through.
#include "LockHolder.h"
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"

#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "settings/Settings.h"
#include "support/MessageBoxSink.h"
#include "views/ItemListCtrl.h"
#include "views/TopView.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

TEST(BusyCatalogGui, ADeleteWaitsUnderTheWaitCursorWhileAnotherProgramWrites)
{
    CMainWindowFixture fixture({{QStringLiteral("Amber Coast"), QStringLiteral("Tide"), 2004, QStringLiteral("Pop")},
                                {QStringLiteral("Zora Vale"), QStringLiteral("Northern Lights"), 1999, QStringLiteral("Jazz")}});
    fixture.Start();
    CItemListCtrl &list = fixture.Frame().List().List();
    ClickRow(list, 0);
    ASSERT_EQ(QApplication::focusWidget(), &list);
    CMessageBoxSink boxes; // the program's own sink, which owns the wait cursor
    CScopedMessageSink installed(&boxes);

    TestSupport::CLockHolder other(fixture.CatalogPath(), fixture.Settings().CatalogPassword(), "BEGIN IMMEDIATE",
                                   1000);
    ASSERT_TRUE(other.Locked());
    AnswerNextMessageBox(QMessageBox::Yes);
    TestSupport::PressKey(Qt::Key_Delete);

    // The delete returned after the wait; the cursor goes once the event loop runs again.
    ASSERT_NE(QApplication::overrideCursor(), nullptr) << "no wait cursor was shown";
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(fixture.Frame().TotalCountText(), QStringLiteral("Total Posts: 1"));
}
