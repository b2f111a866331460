/*
 * Starts programs as child processes, times them and compares two of them. ComparePair wraps each
 * command in a closure around RunMs, has InterleavedMedians run the two closures, and passes the
 * medians to Report. A failed run travels back through a shared flag, because the closures
 * themselves return nothing. The programs are located from the running benchmark's own folder, so
 * the working directory does not matter.
 */
#include "ProcessRuns.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>

namespace BenchSupport {

QProcessEnvironment IsolatedEnvironment(const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
    return environment;
}

QString CliProgram()
{
    return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"))
        .absoluteFilePath(QStringLiteral("calyx-music-cli"));
}

QString RawEngineProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/calyx-bench-raw");
}

double RunMs(const QProcessEnvironment &environment, const Command &command, QByteArray *output)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    // Without a caller's buffer the output goes to the null device, so QProcess does not collect
    // it in memory.
    if (!output)
        process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(command.program, command.arguments);
    // The wait is limited to ten minutes and also fails when the program could not be started. A
    // crash and a non-zero exit code count as failures too.
    if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "%s failed\n", qPrintable(command.program));
        return -1;
    }
    // The time is taken before the output is copied out, so that copy is not measured.
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    if (output)
        *output = process.readAllStandardOutput();
    return ms;
}

void ComparePair(const QProcessEnvironment &environment, const QString &name, const Command &ours,
                 const Command &raw, int repeats, double maxRatio)
{
    bool failed = false;
    const auto run = [&failed, &environment](const Command &command) {
        // RunMs stands left of the || so that it still runs after an earlier failure, and one
        // failure stays recorded whatever follows.
        return [&failed, &environment, command] { failed = RunMs(environment, command) < 0 || failed; };
    };
    const std::vector<double> ms = InterleavedMedians(repeats, {run(ours), run(raw)});
    if (failed) {
        // Medians that include a failed run mean nothing, so dashes take the place of the figures.
        std::printf("@result|%s|-|-|-|<= %g|FAIL\n", qPrintable(name), maxRatio);
        return;
    }
    Report(name, ms[0], ms[1], maxRatio);
}

} // namespace BenchSupport
