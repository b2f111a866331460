// The main of every GUI test: a QApplication on the platform CTest sets (offscreen, or xcb in the
// real-display lane), settings and per-user folders redirected to the test locations, a guard
// against unanswered message boxes, then GoogleTest.
#include "OwnHome.h"
#include "gui_UnansweredBoxGuard.h"
#include "gui_XInput.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStandardPaths>
#include <cstdio>
#include <gtest/gtest.h>

int main(int argc, char *argv[])
{
    const TestSupport::COwnHome home;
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
