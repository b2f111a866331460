/*
 * Runs the command line program as a child process whose XDG folders lie in a temporary home, so
 * the user's own settings and data stay untouched.
 */
#include "CliRunner.h"

#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace TestSupport {

void StartCli(QProcess &process, const QTemporaryDir &home, const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    process.setProcessEnvironment(env);
    process.start(qEnvironmentVariable("CALYX_PROGRAM_DIR") + QStringLiteral("/calyx-music-cli"), args);
}

CliRun RunCli(const QTemporaryDir &home, const QStringList &args)
{
    QProcess process;
    StartCli(process, home, args);
    // A timeout is recorded as a test failure, but the output read so far is still returned.
    EXPECT_TRUE(process.waitForFinished(60000));
    CliRun run;
    run.exitCode = process.exitCode();
    // Blank lines are dropped, so an index into lines counts only lines with text.
    run.lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.errors = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace TestSupport
