// Whole processes, as a user or a script meets them: each command-line path against the raw
// engine doing the same reading in a process of its own (calyx-bench-raw), the two run in
// turns; and start-up from process start to a visible window and to a filled list.
// Run: build/bench/process_bench [items]
#include "BenchSupport.h"
#include "ProcessRuns.h"
#include "settings/Settings.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

using BenchSupport::Command;

QProcessEnvironment g_environment;

double RunMs(const Command &command, QByteArray *output = nullptr)
{
    return BenchSupport::RunMs(g_environment, command, output);
}

void ComparePair(const QString &name, const Command &ours, const Command &raw, int repeats, double maxRatio)
{
    BenchSupport::ComparePair(g_environment, name, ours, raw, repeats, maxRatio);
}

qint64 MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Start-up as a process: the start-up benchmark's child mode reports, from the moment it was
// started here, when its window was visible and when the list was filled.
void StartupAsProcess(const QString &benchDir, int items, int repeats)
{
    std::vector<double> visible, filled;
    for (int i = 0; i < repeats; ++i) {
        g_environment.insert(QStringLiteral("CALYX_BENCH_STARTED_NS"), QString::number(MonotonicNs()));
        QByteArray output;
        if (RunMs({benchDir + QStringLiteral("/startup_bench"), {QString::number(items), QStringLiteral("--child")}},
                  &output)
            < 0)
            break;
        for (const QByteArray &line : output.split('\n')) {
            if (line.startsWith("@child|")) {
                const QList<QByteArray> parts = line.split('|');
                visible.push_back(parts.value(1).toDouble());
                filled.push_back(parts.value(2).toDouble());
            }
        }
    }
    g_environment.remove(QStringLiteral("CALYX_BENCH_STARTED_NS"));
    if (visible.size() != size_t(repeats)) {
        std::printf("@result|start-up, whole process|-|-|-|-|FAIL\n");
        return;
    }
    std::sort(visible.begin(), visible.end());
    std::sort(filled.begin(), filled.end());
    BenchSupport::ReportBelow(QStringLiteral("start-up to a visible window, whole process (median)"),
                              visible[visible.size() / 2], QStringLiteral("ms"), 300);
    BenchSupport::ReportBelow(QStringLiteral("start-up to a filled list, whole process (median)"),
                              filled[filled.size() / 2], QStringLiteral("ms"), 1500);
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    BenchSupport::CatalogShape shape;
    if (argc > 1)
        shape.items = std::max(1, atoi(argv[1]));
    const QString catalog = BenchSupport::CachedCatalog(shape, CSettings::DefaultCatalogPassword());
    if (catalog.isEmpty())
        return 1;
    // The children read settings of their own, empty, so that no user's order or columns count.
    QTemporaryDir home;
    g_environment = BenchSupport::IsolatedEnvironment(home.path());

    const QString benchDir = app.applicationDirPath();
    const QString cli = BenchSupport::CliProgram();
    const QString raw = BenchSupport::RawEngineProgram();
    const QStringList listOptions = {QStringLiteral("--columns"), QStringLiteral("artist_name,title,year"),
                                     QStringLiteral("--order"), QStringLiteral("artist_name ASC, title ASC")};

    ComparePair(QStringLiteral("command-line list, whole process"),
                {cli, QStringList{QStringLiteral("list"), catalog} + listOptions},
                {raw, {QStringLiteral("list"), catalog}}, 7, 1.3);
    ComparePair(QStringLiteral("command-line XML export, whole process"),
                {cli, {QStringLiteral("export-xml"), catalog, home.filePath(QStringLiteral("export.xml")),
                       QStringLiteral("--order"), QStringLiteral("artist_name ASC, title ASC")}},
                {raw, {QStringLiteral("export"), catalog}}, 3, 1.5);
    const double openAndQuery = BenchSupport::MedianMs(5, [&] { RunMs({raw, {QStringLiteral("query"), catalog}}); });
    BenchSupport::ReportInfo(QStringLiteral("raw engine: open and first list query, whole process"), openAndQuery,
                             QStringLiteral("ms"));
    StartupAsProcess(benchDir, shape.items, 5);
    return 0;
}
