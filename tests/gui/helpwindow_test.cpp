/*
 * Checks the help window: opening the manual at its contents, reusing an open window, doing
 * nothing without a manual, and closing by keyboard. Each test builds a temporary program folder
 * and points the CALYX_PROGRAM_DIR variable at it before calling ShowContents(). The window has no
 * owner in the tests, so it is found again among the application's top-level widgets. Windows left
 * open would be seen by the next test, so the tests that open one close it again.
 */
#include "assist/HelpWindow.h"

#include "gui_Keyboard.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A program folder holding a two-page manual.
class ProgramDir
{
public:
    // Reads the old value of the variable before changing it, and the destructor puts that value
    // back. An object of this class must therefore live as long as the help window is in use.
    explicit ProgramDir(bool withManual)
        : m_saved(qgetenv("CALYX_PROGRAM_DIR"))
    {
        if (withManual) {
            QDir(m_dir.path()).mkpath(QStringLiteral("help"));
            Write(QStringLiteral("help/index.htm"),
                  "<html><head><title>Contents</title></head><body><h1>Contents</h1>"
                  "<a href=\"tracks.htm\">Tracks</a></body></html>");
            Write(QStringLiteral("help/tracks.htm"),
                  "<html><head><title>Tracks</title></head><body><h1>Tracks</h1></body></html>");
        }
        qputenv("CALYX_PROGRAM_DIR", m_dir.path().toLocal8Bit());
    }
    ~ProgramDir() { qputenv("CALYX_PROGRAM_DIR", m_saved); }
    QString Path(const QString &name) const { return m_dir.filePath(name); }

private:
    // ASSERT_TRUE returns from the function it stands in, which works here because the function is
    // void; gtest does not allow it in a constructor.
    void Write(const QString &name, const char *html)
    {
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
    }

    QTemporaryDir m_dir;
    QByteArray m_saved;
};

QList<CHelpWindow *> HelpWindows()
{
    QList<CHelpWindow *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // A closed window can still exist until its deletion is carried out, so hidden ones are
        // not counted.
        if (auto *help = qobject_cast<CHelpWindow *>(widget); help && help->isVisible())
            windows.append(help);
    }
    return windows;
}

void CloseHelpWindows()
{
    for (CHelpWindow *window : HelpWindows())
        window->close();
    // Deletions asked for with deleteLater() wait for the event loop; this carries them out now,
    // so no closed window remains for the next test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(HelpWindowTest, ContentsOpensTheManualAtItsIndexAndReturnsThereFromAnotherPage)
{
    ProgramDir program(true);
    ASSERT_TRUE(CHelpWindow::ShowContents(nullptr));
    ASSERT_EQ(HelpWindows().size(), 1);
    CHelpWindow *window = HelpWindows().first();
    QTextBrowser *browser = window->Browser();
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(program.Path(QStringLiteral("help/index.htm"))));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Contents")));

    // The relative address is resolved against the current page, as when the link is followed.
    browser->setSource(QUrl(QStringLiteral("tracks.htm")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Tracks")));
    // The command again reuses the window and shows the index.
    ASSERT_TRUE(CHelpWindow::ShowContents(nullptr));
    // Comparing the whole list shows both that the same window is used and that no second one was
    // opened.
    EXPECT_EQ(HelpWindows(), QList<CHelpWindow *>{window});
    EXPECT_EQ(browser->source(), QUrl::fromLocalFile(program.Path(QStringLiteral("help/index.htm"))));
    CloseHelpWindows();
}

TEST(HelpWindowTest, WithoutAManualNothingIsShown)
{
    ProgramDir program(false);
    EXPECT_FALSE(CHelpWindow::ShowContents(nullptr));
    EXPECT_TRUE(HelpWindows().isEmpty());
}

TEST(HelpWindowTest, EscapeAndCtrlWCloseTheWindow)
{
    ProgramDir program(true);
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {{Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_W, Qt::ControlModifier}};
    for (const auto &c : cases) {
        ASSERT_TRUE(CHelpWindow::ShowContents(nullptr));
        CHelpWindow *window = HelpWindows().first();
        window->activateWindow();
        // Key presses need an active window, so the test stops here if it does not become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        TestSupport::FocusOn(window->Browser());
        TestSupport::PressKey(c.key, c.modifiers);
        EXPECT_TRUE(QTest::qWaitFor([] { return HelpWindows().isEmpty(); })) << c.key;
        // Runs whether or not the key worked, so a failure with Escape does not leave a window for
        // the Ctrl+W case.
        CloseHelpWindows();
    }
}
