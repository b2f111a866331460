// The main window's dialogs reopen at the size and place they closed with, fitted onto the
// screen. Also runs on a real X server with a window manager (the xcb lane), which places
// windows of its own accord.
#include "EditorWindowTest.h"
#include "gui_MainWindowFixture.h"
#include "gui_modal.h"

#include "editor/ItemEditorCommands.h"
#include "frame/Commands.h"
#include "frame/MainFrame.h"
#include "settings/Settings.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QList<GuiTestSupport::FixtureItem> kItems = {
    {QStringLiteral("Amber Coast"), QStringLiteral("Tide"), 2004, QStringLiteral("Pop")},
};

const struct
{
    const char *name;
    int command;
} kDialogs[] = {
    {"the item dialog", ID_NEW_POST},
    {"the search", ID_SEARCH},
    {"the list manager", ID_LIST_ARTIST},
    {"Find Release", ID_FIND_RELEASE},
};

QString Text(const QRect &rect)
{
    return QStringLiteral("%1,%2 %3x%4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

class DialogGeometryTest : public EditorTest::CEditorWindowTest
{
protected:
    DialogGeometryTest() : CEditorWindowTest(kItems) {}

    // Opens the dialog of command; act runs with it once it is up, and closes it.
    void Open(int command, const std::function<void(QDialog *)> &act)
    {
        bool opened = false;
        QPointer<QTimer> watch = HandleNextModalOf<QDialog>([&](QDialog *dialog) {
            opened = true;
            act(dialog);
            dialog->reject();
        }, OtherModals::Pass);
        fixture.Frame().Action(command)->trigger();
        delete watch;
        EXPECT_TRUE(opened);
    }

    // The dialog's place and size once the window system has settled them.
    static QRect Settled(QDialog *dialog, const QRect &expected)
    {
        QTest::qWaitFor([&] { return dialog->geometry() == expected; }, 5000);
        return dialog->geometry();
    }

    static QRect ScreenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

} // namespace

TEST_F(DialogGeometryTest, ADialogReopensAtTheSizeAndPlaceItClosedWith)
{
    for (const auto &d : kDialogs) {
        SCOPED_TRACE(d.name);
        QRect chosen;
        Open(d.command, [&](QDialog *dialog) {
            // Moved and made larger, as the user drags it, within the screen.
            const QSize larger = (dialog->size() + QSize(40, 30)).boundedTo(ScreenArea().size() - QSize(80, 80));
            chosen = QRect(ScreenArea().topLeft() + QPoint(31, 47), larger);
            dialog->setGeometry(chosen);
            EXPECT_EQ(Text(Settled(dialog, chosen)), Text(chosen));
        });
        QRect reopened;
        Open(d.command, [&](QDialog *dialog) { reopened = Settled(dialog, chosen); });
        EXPECT_EQ(Text(reopened), Text(chosen));
    }
}

TEST_F(DialogGeometryTest, AStoredPlaceOffTheScreenIsFittedOntoIt)
{
    const QRect area = ScreenArea();
    const struct
    {
        const char *name;
        QRect stored;
    } cases[] = {
        {"beyond the right and bottom edges", QRect(area.right() - 100, area.bottom() - 80, 500, 400)},
        {"larger than the screen", QRect(area.left() - 50, area.top() - 50, area.width() + 300, area.height() + 200)},
        {"on a screen that is gone", QRect(area.right() + 2000, area.top(), 500, 400)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        fixture.Settings().SetDialogGeometry(QStringLiteral("searchDialog"), c.stored);
        QRect framed, inner;
        Open(ID_SEARCH, [&](QDialog *dialog) {
            // With its title bar and frame.
            QTest::qWaitFor([&] { return area.contains(dialog->frameGeometry()); }, 5000);
            framed = dialog->frameGeometry();
            inner = dialog->geometry();
        });
        EXPECT_TRUE(area.contains(framed)) << Text(framed).toStdString() << " on " << Text(area).toStdString();
        if (area.contains(QRect(area.topLeft(), c.stored.size() + framed.size() - inner.size())))
            EXPECT_EQ(inner.size(), c.stored.size());
        else
            EXPECT_LT(inner.width(), c.stored.width());
    }
}

TEST_F(DialogGeometryTest, AFirstOpeningKeepsTheDialogsOwnSizeAndClosingStoresWhereItWas)
{
    const struct
    {
        const char *name;
        int command;
        const char *objectName;
        QSize own; // what the dialog sets for itself
    } cases[] = {
        {"the search", ID_SEARCH, "searchDialog", QSize(480, 320)},
        {"the list manager", ID_LIST_ARTIST, "listManager", QSize(540, 470)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QLatin1String(c.objectName);
        EXPECT_FALSE(fixture.Settings().DialogGeometry(name).isValid());
        QRect shown;
        Open(c.command, [&](QDialog *dialog) {
            QTest::qWaitFor([&] { return dialog->size() == c.own; }, 5000);
            shown = dialog->geometry();
        });
        EXPECT_EQ(shown.size(), c.own);
        EXPECT_EQ(Text(fixture.Settings().DialogGeometry(name)), Text(shown));
    }
}
