// The desktop keyring where no keyring service runs: nothing is found, nothing kept, and the
// program hears so at once instead of hanging.
#include "password/SecretServiceKeyring.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iostream>

TEST(SecretServiceKeyring, WithoutAServiceFindsNothingAndSaysWhyItKeepsNothing)
{
    // A session bus that is not there, and no display to start one from: never the user's keyring.
    QTemporaryDir dir;
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + QFile::encodeName(dir.filePath(QStringLiteral("no-bus"))));
    qunsetenv("DISPLAY");
    CSecretServiceKeyring keyring;
    QElapsedTimer timer;
    timer.start();
    QString error;
    EXPECT_FALSE(keyring.WritePassword(QStringLiteral("/music/a.muf"), QStringLiteral("secret"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(keyring.ReadPassword(QStringLiteral("/music/a.muf")).isEmpty());
    keyring.RemovePassword(QStringLiteral("/music/a.muf"));
    std::cout << "no keyring service: \"" << error.toStdString() << "\" after " << timer.elapsed() << " ms" << std::endl;
}
