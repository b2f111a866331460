#include "assist/AboutDlg.h"
#include "assist/LinkStatic.h"
#include "gui_modal.h"
#include "settings/Settings.h"
#include "gui_Keyboard.h"
#include "gui_FakeOpener.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct AboutFixture
{
    // The order matters: the settings file's path is taken from dir, which must be built first and
    // removed last.
    QTemporaryDir dir;
    CSettings settings{dir.filePath(QStringLiteral("Collection.ini"))};
};

// Clicks the link and returns the text of the message box it shows (empty when it opened).
QString ClickAndReadMessage(CLinkStatic *link)
{
    QString message;
    // Queued before the click, since an opener that answers at once can bring the box up while the
    // click is still being handled.
    HandleNextModal([&message](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            message = box->text();
            box->accept();
        }
    });
    QTest::mouseClick(link, Qt::LeftButton);
    // The opener answers later; a link that opened turns visited and shows no message box.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !message.isEmpty() || link->IsVisited(); }, 30000));
    // When the link opened, the handler is still waiting. It refers to the local message, so it
    // must not outlive this function or meet a later modal window.
    CancelModalHandlers();
    return message;
}

// Sends the event straight to the link, so the outcome does not depend on where the real pointer
// is. It has been handled on return, and the colour can be checked on the next line.
void Hover(CLinkStatic *link, bool over)
{
    if (over) {
        QEnterEvent enter(QPointF(2, 2), link->mapToParent(QPointF(2, 2)), link->mapToGlobal(QPointF(2, 2)));
        QApplication::sendEvent(link, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
    }
}

} // namespace

TEST(AboutDlgTest, ShowsProductLineAndLinksToTheConfiguredAddresses)
{
    AboutFixture f;
    // Stored before the dialog is built, so that the dialog can take its mail target from it.
    f.settings.Store().setValue(QStringLiteral("Settings/SupportAddress"), QStringLiteral("mailto:help@example.org"));
    CAboutDlg dlg(f.settings);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("About Calyx Music 1.10"));
    EXPECT_EQ(dlg.findChild<QLabel *>(QStringLiteral("productLine"))->text(), QStringLiteral("Calyx Music 1.10"));
    EXPECT_EQ(dlg.MailLink()->text(), QStringLiteral("Problems? Click here to send us a mail."));
    EXPECT_EQ(dlg.MailLink()->Target(), QStringLiteral("mailto:help@example.org"));
    EXPECT_EQ(dlg.MailLink()->toolTip(), QStringLiteral("mailto:help@example.org"));
    EXPECT_EQ(dlg.WebLink()->text(), QStringLiteral("Click here to visit our website."));
    EXPECT_EQ(dlg.WebLink()->Target(), f.settings.WebAddress());
    EXPECT_TRUE(dlg.MailLink()->font().underline());
}

TEST(LinkStaticTest, HoverTurnsRedAndLeavingRestoresBlueOrPurpleAfterASuccessfulClick)
{
    CLinkStatic link(QStringLiteral("Click here to visit our website."));
    link.SetTarget(QStringLiteral("https://example.org/"));
    QStringList opened;
    link.SetOpener([&opened](const QString &target, const LinkResult &done) {
        opened.append(target);
        // The codes used in these tests: 33 and 42 count as opened, while 0, 2, 4, 26, 31 and 32
        // are expected to fail, so 32 is the highest failing code tried.
        done(42);
    });
    link.show();
    EXPECT_EQ(link.palette().color(QPalette::WindowText).name(), QStringLiteral("#0000ee"));
    Hover(&link, true);
    EXPECT_EQ(link.palette().color(QPalette::WindowText).name(), QStringLiteral("#ff0000"));
    Hover(&link, false);
    EXPECT_EQ(link.palette().color(QPalette::WindowText).name(), QStringLiteral("#0000ee"));
    // An empty string means that no message box came up.
    EXPECT_EQ(ClickAndReadMessage(&link), QString());
    EXPECT_EQ(opened, QStringList{QStringLiteral("https://example.org/")});
    // Leaving once more asks for the resting colour again, which for a visited link is #551a8b in
    // place of #0000ee.
    Hover(&link, false);
    EXPECT_EQ(link.palette().color(QPalette::WindowText).name(), QStringLiteral("#551a8b"));
}

TEST(LinkStaticTest, FailedOpenBeepsAndNamesTheErrorAndKeepsTheColour)
{
    // Each code with the text expected after the common prefix. Code 4 stands for those without a
    // text of their own and shows the number instead. The space at the end of the text for 26 is
    // part of the comparison.
    const struct { int result; const char *text; } cases[] = {
        {31, "There is no application associated\nwith the given filename extension."},
        {2, "The specified file was not found."},
        {0, "The operating system is out\nof memory or resources."},
        {26, "A sharing violation occurred. "},
        {32, "The specified dynamic-link library was not found."},
        {4, "Unknown Error (4) occurred."},
    };
    for (const auto &c : cases) {
        CLinkStatic link(QStringLiteral("Problems? Click here to send us a mail."));
        link.SetTarget(QStringLiteral("mailto:support@example.org"));
        link.SetOpener([&c](const QString &, const LinkResult &done) { done(c.result); });
        link.show();
        EXPECT_EQ(ClickAndReadMessage(&link), QStringLiteral("Unable to open hyperlink:\n\n") + QString::fromUtf8(c.text))
            << "result " << c.result;
        EXPECT_FALSE(link.IsVisited());
        // After a failed open the link must rest in the unvisited colour, as if it had not been
        // clicked.
        Hover(&link, false);
        EXPECT_EQ(link.palette().color(QPalette::WindowText).name(), CLinkStatic::kLinkColor.name());
    }
}

TEST(LinkStaticTest, MissingLocalFileReportsFileNotFoundWithTheDesktopOpener)
{
    QTemporaryDir dir;
    CLinkStatic link(QStringLiteral("Read me"));
    // The file is never created, and no opener is set, so the link's default one has to notice
    // that it is missing.
    link.SetTarget(QUrl::fromLocalFile(dir.filePath(QStringLiteral("missing.htm"))).toString());
    link.show();
    EXPECT_EQ(ClickAndReadMessage(&link), QStringLiteral("Unable to open hyperlink:\n\nThe specified file was not found."));
}

TEST(LinkStaticTest, EmptyTargetOpensTheTextAndEmptyTextShowsTheTarget)
{
    CLinkStatic link(QStringLiteral("https://example.org/own-text"));
    link.SetTarget(QString());
    QString opened;
    link.SetOpener([&opened](const QString &target, const LinkResult &done) {
        opened = target;
        done(33);
    });
    link.show();
    // The returned text is not needed; the call is here for its wait until the link has turned
    // visited.
    ClickAndReadMessage(&link);
    EXPECT_EQ(opened, QStringLiteral("https://example.org/own-text"));

    // The other way round: a label without text of its own takes the target as its text.
    CLinkStatic untitled{QString()};
    untitled.SetTarget(QStringLiteral("https://example.org/"));
    EXPECT_EQ(untitled.text(), QStringLiteral("https://example.org/"));
}

TEST(AboutDlgTest, LinksAreReachedWithTabAndOpenedWithSpace)
{
    AboutFixture f;
    CAboutDlg dlg(f.settings);
    QStringList opened;
    for (CLinkStatic *link : {dlg.MailLink(), dlg.WebLink()})
        link->SetOpener([&opened](const QString &target, const LinkResult &done) {
            opened.append(target);
            done(33);
        });
    dlg.show();
    // Key presses follow the focus, and there is a focus widget only while a window of the program
    // is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QList<QWidget *> reached;
    // The order of the stops is left open; both links just have to turn up within three presses of
    // Tab. Space is pressed on the web link alone, so exactly one address may be opened.
    for (int i = 0; i < 3; ++i) {
        TestSupport::PressKey(Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
        if (QApplication::focusWidget() == dlg.WebLink())
            TestSupport::PressKey(Qt::Key_Space);
    }
    EXPECT_TRUE(reached.contains(dlg.MailLink()));
    EXPECT_TRUE(reached.contains(dlg.WebLink()));
    EXPECT_EQ(opened, QStringList{f.settings.WebAddress()});
    EXPECT_TRUE(dlg.WebLink()->IsVisited());

    // Alt+C is the keyboard shortcut for closing, and it must end the dialog as accepted, not as
    // cancelled.
    TestSupport::PressKey(Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); }));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(AboutDlgTest, DesktopOpenerDecidesBetweenVisitedAndTheErrorAndEnterStillCloses)
{
    // Both failing exit statuses lead to the text that code 31 gives above. An empty message means
    // that the link opened.
    const struct { int exitStatus; bool visited; const char *message; } cases[] = {
        {0, true, ""},
        {3, false, "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension."},
        {4, false, "Unable to open hyperlink:\n\nThere is no application associated\nwith the given filename extension."},
    };
    for (const auto &c : cases) {
        // Declared before the dialog, so it is still there when the dialog is destroyed.
        CFakeOpener opener(c.exitStatus);
        AboutFixture f;
        CAboutDlg dlg(f.settings);
        dlg.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        EXPECT_EQ(ClickAndReadMessage(dlg.MailLink()), QString::fromUtf8(c.message)) << c.exitStatus;
        EXPECT_EQ(opener.Opened(), f.settings.SupportAddress()) << c.exitStatus;
        EXPECT_EQ(dlg.MailLink()->IsVisited(), c.visited) << c.exitStatus;

        // The click left the focus on Close, the default button.
        TestSupport::Activate(&dlg);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_FALSE(qobject_cast<CLinkStatic *>(QApplication::focusWidget())) << c.exitStatus;
        TestSupport::PressKey(Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); })) << c.exitStatus;
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
}
