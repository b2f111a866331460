// The Tellico export of a generated catalog (10,000 items with 12 tracks each by default) against
// the raw reading of the same rows in the same run, and the export's peak memory.
// Run: build/bench/tellico_export_bench [items]
#include "BenchSupport.h"
#include "collection/TellicoExport.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"
#include "storage/TrackRecord.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    // Test mode moves the standard paths to test locations, away from the user's own settings and
    // data; it has to be set before anything asks for a path.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    BenchSupport::CatalogShape shape;
    shape.items = 10000;
    const std::unique_ptr<CDatabase> db = BenchSupport::OpenCachedCatalog(argc, argv, shape);
    if (!db)
        return 1;
    const QString order = QStringLiteral("artist_name ASC, title ASC");
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("export.tc"));
    const QString images = dir.filePath(QStringLiteral("images")); // the generated covers are not on disk

    // The reset comes after the catalog is open, and the peak is read before the timed runs, so
    // the figure belongs to this one export and not to the raw reading.
    BenchSupport::ResetPeakRss();
    bool ok = ExportTellico(db.get(), ItemFilter(), order, false, out, images);
    const double peak = BenchSupport::PeakRssMb();

    // The baseline steps through the same items in the same order as the export, then through the
    // tracks in a single query sorted by item. It builds no records and writes no file, so the
    // ratio shows what the export adds to the reading.
    const auto readRaw = [&] {
        ItemQuery query;
        CDatabaseEx::BuildItemQuery(query, CMusicRecord().GetBaseQuery(), order, false, ItemFilter());
        CStatement stmt = db->Prepare(query.sql);
        // Statement parameters count from 1, the list from 0.
        for (int i = 0; i < query.values.size(); ++i)
            stmt.BindValue(i + 1, query.values.at(i));
        BenchSupport::StepAllRows(stmt);
        CStatement tracks = db->Prepare(CTrackRecord().GetBaseQuery() + QStringLiteral(" ORDER BY music_id, tracknumber"));
        BenchSupport::StepAllRows(tracks);
    };
    // The export is the left operand of &&, so it runs in full on every turn even when an earlier
    // one failed, and ok stays false after a failure.
    const std::vector<double> ms = BenchSupport::InterleavedMedians(
        3, {[&] { ok = ExportTellico(db.get(), ItemFilter(), order, false, out, images) && ok; }, readRaw});
    std::printf("items %d, file %.1f MB%s\n", shape.items, double(QFileInfo(out).size()) / 1e6,
                ok ? "" : " (EXPORT FAILED)");
    BenchSupport::Report(QStringLiteral("Tellico export of %1 posts").arg(shape.items), ms[0], ms[1], 1.5);
    BenchSupport::ReportBelow(QStringLiteral("Tellico export peak RSS"), peak, QStringLiteral("MB"), 200);
    // The exit code depends on the exports' success alone; the time ratio and the memory limit go
    // to the report.
    return ok ? 0 : 1;
}
