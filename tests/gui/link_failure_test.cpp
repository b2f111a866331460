/*
 * Checks what the user sees when the program that opens links fails. A fake opener stands in for
 * it: its first argument is the exit status, 1 for no associated program and 2 for a target not
 * found, and its second keeps it running until Release. Each test writes the web address into the
 * catalog before the window starts, then opens an address and lets a handler set up in advance
 * read and close the message box.
 */
#include "gui_FakeOpener.h"
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"
#include "gui_Mouse.h"
#include "gui_modal.h"

#include "frame/MainFrame.h"
#include "settings/Settings.h"
#include "storage/DatabaseEx.h"
#include "views/BottomView.h"
#include "views/ItemListCtrl.h"
#include "views/TopView.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <functional>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

const QString kWebAddress = QStringLiteral("https://example.org/amber-coast");
const QString kNoProgram = QStringLiteral(
    "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension.");

// Gives the post a web address, which its detail page shows as a link.
void SetUrl(CMainWindowFixture &fixture, const QString &title, const QString &url)
{
    std::unique_ptr<CDatabase> db;
    // The write uses a connection of its own and must come before Start, so that the window reads
    // the address with the post. The title has to be one of the fixture's, since an UPDATE that
    // matches no row still succeeds.
    ASSERT_TRUE(CDatabaseEx::OpenDatabase(db, fixture.CatalogPath(), fixture.Settings().CatalogPassword()));
    CStatement stmt = db->Prepare(QStringLiteral("UPDATE music SET url = ? WHERE title = ?"));
    ASSERT_TRUE(stmt.BindText(1, url) && stmt.BindText(2, title) && stmt.Execute());
}

// Clicks the link of the detail page that reads text.
void ClickPageLink(QTextBrowser &page, const QString &text)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.toPlainText().contains(text); }, 30000));
    const QTextCursor found = page.document()->find(text);
    ASSERT_FALSE(found.isNull());
    QTextCursor inside(page.document());
    // Two characters into the match puts the click within the link instead of on its edge. The
    // cursor is scrolled into view before cursorRect is asked, because that gives viewport
    // coordinates, which scrolling changes.
    inside.setPosition(found.selectionStart() + 2);
    page.setTextCursor(inside);
    page.ensureCursorVisible();
    TestSupport::Click(page.viewport(), page.cursorRect(inside).center());
}

// Both functions take the fixture as an argument because each place gets a new one, made long
// after this table.
struct LinkPlace
{
    const char *name;
    std::function<QString(CMainWindowFixture &)> address;
    std::function<void(CMainWindowFixture &)> open;
};

void InternetCommand(Qt::Key letter)
{
    TestSupport::PressKey(Qt::Key_I, Qt::AltModifier);
    // Without the wait the letter could arrive before the menu is there to take it.
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    TestSupport::PressKey(letter);
}

const LinkPlace kPlaces[] = {
    {"Internet menu, Email Support", [](CMainWindowFixture &f) { return f.Settings().SupportAddress(); },
     [](CMainWindowFixture &) { InternetCommand(Qt::Key_E); }},
    {"Internet menu, Visit our Website", [](CMainWindowFixture &f) { return f.Settings().WebAddress(); },
     [](CMainWindowFixture &) { InternetCommand(Qt::Key_V); }},
    {"the detail pane's web link", [](CMainWindowFixture &) { return kWebAddress; },
     [](CMainWindowFixture &f) { ClickPageLink(f.Frame().Detail(), kWebAddress); }},
};

} // namespace

// The opener runs while the window goes on answering keys; its failure, by exit status, is
// then named in a message box over the window.
TEST(LinkFailureTest, AFailingOpenerIsReportedEverywhereWithoutBlockingTheWindow)
{
    for (const LinkPlace &place : kPlaces) {
        SCOPED_TRACE(place.name);
        // The second post gives the Down key a row to move to.
        CMainWindowFixture fixture{{{QStringLiteral("Amber Coast"), QStringLiteral("Tide"), 2004, QStringLiteral("Pop")},
                                    {QStringLiteral("Zora Vale"), QStringLiteral("Northern Lights"), 1999, QStringLiteral("Jazz")}}};
        SetUrl(fixture, QStringLiteral("Tide"), kWebAddress);
        CFakeOpener opener(1, true);
        CMainFrame &frame = fixture.Start();
        CItemListCtrl &list = frame.List().List();
        ClickRow(list, 0);
        place.open(fixture);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !opener.Opened().isEmpty(); }, 30000));
        EXPECT_EQ(opener.Opened(), place.address(fixture));

        // Still running: the list takes a click and a key, and nothing is reported yet.
        TestSupport::Activate(&frame);
        ClickRow(list, 0);
        // The menu or the page may have had the focus, and the Down key must reach the list.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == &list; }));
        TestSupport::PressKey(Qt::Key_Down);
        EXPECT_EQ(list.currentIndex().row(), 1);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

        QString message;
        QWidget *over = nullptr;
        // Set up before Release, so that the box does not open without a handler to close it. The
        // text doubles as the sign that the box was read: for a modal that is no message box it
        // stays empty, and the wait below fails.
        HandleNextModal([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                message = box->text();
                over = box->parentWidget();
                box->accept();
            }
        });
        opener.Release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !message.isEmpty(); }, 30000));
        EXPECT_EQ(message, kNoProgram);
        ASSERT_NE(over, nullptr);
        // The parent may be a widget inside the frame, so its top-level window is compared.
        EXPECT_EQ(over->window(), &frame);
    }
}

// No row is clicked here, so the wait in ClickPageLink succeeds only if the pane shows the sole
// post by itself. The opener is not held back, which is why the handler is set up before the
// click.
TEST(LinkFailureTest, AnAddressThatDoesNotExistIsNamedAsNotFound)
{
    CMainWindowFixture fixture{{{QStringLiteral("Amber Coast"), QStringLiteral("Tide"), 2004, QStringLiteral("Pop")}}};
    SetUrl(fixture, QStringLiteral("Tide"), kWebAddress);
    CFakeOpener opener(2);
    fixture.Start();
    QString message;
    HandleNextModal([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            message = box->text();
            box->accept();
        }
    });
    ClickPageLink(fixture.Frame().Detail(), kWebAddress);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !message.isEmpty(); }, 30000));
    EXPECT_EQ(message, QStringLiteral("Unable to open hyperlink:\n\nThe specified file was not found."));
}
