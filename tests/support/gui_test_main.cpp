// The main of every GUI test: a QApplication on the platform CTest sets (offscreen, or xcb in the
// real-display lane), settings and per-user folders redirected to the test locations, a guard
// against unanswered message boxes, then GoogleTest.
#include "gui_UnansweredBoxGuard.h"
#include "gui_XInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    // Test mode puts the per-user folders under the home folder; a home of its own keeps test
    // programs that run side by side from sharing post.xml, print.xml and print.html.
    QTemporaryDir home;
    if (home.isValid())
        qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    InstallUnansweredBoxGuard();
    // On a real X server the keyboard helpers type through the server; without XTest they
    // would quietly fall back to sending keys to widgets.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && !XInput::Active()) {
        fprintf(stderr, "The X server %s has no XTest extension.\n", qgetenv("DISPLAY").constData());
        return 1;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
