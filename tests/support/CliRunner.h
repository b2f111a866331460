#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace TestSupport {

struct CliRun
{
    int exitCode = -1;
    QStringList lines; // standard output, a line each
    QString errors;
};

// Starts calyx-music-cli with the settings, data and cache folders inside home.
void StartCli(QProcess &process, const QTemporaryDir &home, const QStringList &args);
// Runs it to its end (at most a minute).
CliRun RunCli(const QTemporaryDir &home, const QStringList &args);

} // namespace TestSupport
