// The XML export of a whole catalog (100,000 items with 12 tracks each by default) against the
// raw reading of the same rows in the same run, and the export's peak memory.
// Run: build/bench/export_xml_bench [items] [output folder, default a temporary folder]
#include "BenchSupport.h"
#include "output/PartWorker.h"
#include "output/XmlExport.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"
#include "storage/TrackRecord.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    BenchSupport::CatalogShape shape;
    const std::unique_ptr<CDatabase> db = BenchSupport::OpenCachedCatalog(argc, argv, shape);
    if (!db)
        return 1;
    const QString order = QStringLiteral("artist_name ASC, title ASC");

    QTemporaryDir dir(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/calyx-export-XXXXXX")
                               : QString());
    const QString out = dir.filePath(QStringLiteral("export.xml"));
    // The export's peak memory alone first, before the raw reading's pages are in the cache.
    const double rssBefore = BenchSupport::RssMb();
    BenchSupport::ResetPeakRss();
    bool ok = ExportXml(db.get(), ItemFilter(), order, false, out);
    const double peak = BenchSupport::PeakRssMb();

    // Then the export and the raw reading in turns, so that the machine's load hits both alike.
    qint64 items = 0, tracks = 0;
    double rawItems = 0, rawTracks = 0;
    const auto readRaw = [&] {
        QElapsedTimer timer;
        timer.start();
        ItemQuery query;
        CDatabaseEx::BuildItemQuery(query, CMusicRecord().GetBaseQuery(), order, false, ItemFilter());
        CStatement stmt = db->Prepare(query.sql);
        for (int i = 0; i < query.values.size(); ++i)
            stmt.BindValue(i + 1, query.values.at(i));
        items = BenchSupport::StepAllRows(stmt);
        rawItems = double(timer.nsecsElapsed()) / 1e6;
        CStatement trackStmt = db->Prepare(CTrackRecord().GetBaseQuery() + QStringLiteral(" ORDER BY music_id, tracknumber"));
        tracks = BenchSupport::StepAllRows(trackStmt);
        rawTracks = double(timer.nsecsElapsed()) / 1e6 - rawItems;
    };
    // The processor time of each run beside its wall time: the export's threads can hide its
    // cost on a machine with many cores.
    std::vector<double> exportCpu, rawCpu;
    const auto withCpu = [](std::vector<double> &into, const std::function<void()> &work) {
        return [&into, work] {
            const double before = BenchSupport::ProcessCpuMs();
            work();
            into.push_back(BenchSupport::ProcessCpuMs() - before);
        };
    };
    const std::vector<double> ms = BenchSupport::InterleavedMedians(
        3, {withCpu(exportCpu, [&] { ok = ExportXml(db.get(), ItemFilter(), order, false, out) && ok; }),
            withCpu(rawCpu, readRaw)});
    const double exportMs = ms[0], raw = ms[1];

    std::printf("items %lld, tracks %lld, file %.1f MB%s\n", static_cast<long long>(items),
                static_cast<long long>(tracks), double(QFileInfo(out).size()) / 1e6, ok ? "" : " (EXPORT FAILED)");
    std::printf("raw reading (last run): items %8.1f ms + tracks %8.1f ms; median %8.1f ms\n", rawItems, rawTracks, raw);
    std::printf("memory: RSS before %.1f MB\n", rssBefore);
    // bench/run names the run on one core.
    const QString suffix = qEnvironmentVariable("CALYX_BENCH_SUFFIX");
    BenchSupport::Report(QStringLiteral("XML export") + suffix, exportMs, raw, 1.5);
    // On several cores the workers' processor time is shown, not held to the target: cores that
    // share their caches run each thread slower, so the sum grows with the cores it is spread on.
    const QString cpuName = QStringLiteral("XML export, processor time") + suffix;
    if (UsableCores() == 1)
        BenchSupport::Report(cpuName, BenchSupport::Median(exportCpu), BenchSupport::Median(rawCpu), 1.5);
    else
        BenchSupport::ReportRatio(cpuName, BenchSupport::Median(exportCpu), BenchSupport::Median(rawCpu));
    BenchSupport::ReportBelow(QStringLiteral("XML export peak RSS") + suffix, peak, QStringLiteral("MB"), 150);
    return ok ? 0 : 1;
}
