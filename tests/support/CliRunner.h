#pragma once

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

// Runs calyx-music-cli with the settings and data folders inside home.
CliRun RunCli(const QTemporaryDir &home, const QStringList &args);

} // namespace TestSupport
