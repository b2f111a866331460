// The main of every GUI test: a QApplication on the platform CTest sets (offscreen), settings and
// per-user folders redirected to the test locations, a guard against unanswered message boxes,
// then GoogleTest.
#include "gui_UnansweredBoxGuard.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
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
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
