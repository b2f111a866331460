#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Whole processes as a user or a script meets them, timed from start to exit.
namespace BenchSupport {

struct Command
{
    QString program;
    QStringList arguments;
};

// The system's environment with settings, data and cache folders of their own, empty, under
// home, so that no user's order or columns count.
QProcessEnvironment IsolatedEnvironment(const QString &home);
// The built calyx-music-cli and calyx-bench-raw, beside the running benchmark.
QString CliProgram();
QString RawEngineProgram();

// Milliseconds from start to exit; -1 when the process fails. Its output is kept in output.
double RunMs(const QProcessEnvironment &environment, const Command &command, QByteArray *output = nullptr);
// Ours and the raw engine in turns; reports the ratio of their medians.
void ComparePair(const QProcessEnvironment &environment, const QString &name, const Command &ours,
                 const Command &raw, int repeats, double maxRatio);

} // namespace BenchSupport
