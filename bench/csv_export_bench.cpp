// The CSV export of the whole generated catalog (100,000 items by default) with ten columns,
// against the raw reading of the same columns through the same query in the same run.
// Run: build/bench/csv_export_bench [items]
#include "BenchSupport.h"
#include "csv/CsvExport.h"
#include "settings/Settings.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Times two ways of getting ten columns out of one catalog and fails if any export fails. The
// field names pick column descriptions for the exporter and also build the item query that the raw
// pass steps through, so both sides cover the same columns in the same order. The two passes are
// handed over as lambdas, and their medians come back in the order the lambdas were given.
volatile size_t g_checksum = 0;

const char *const kFields[] = {"artist_name", "title", "year", "type_name", "label_name",
                               "labelnumber", "purchasedate", "value", "notes", "incollection"};

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    BenchSupport::CatalogShape shape;
    const std::unique_ptr<CDatabase> db = BenchSupport::OpenCachedCatalog(argc, argv, shape);
    if (!db)
        return 1;
    const QString order = QStringLiteral("artist_name ASC, title ASC");
    QTemporaryDir dir;
    // The settings file sits in the temporary folder, so the column table isn't loaded from the
    // user's own Collection.ini.
    CSettings settings(dir.filePath(QStringLiteral("Collection.ini")));
    ColumnTable table;
    table.LoadColumns(settings);
    QVector<ColumnInfo> columns;
    QStringList fields;
    for (const char *field : kFields) {
        columns << ColumnInfo::FromEntry(table.At(table.IndexOfField(QLatin1String(field))));
        fields << QLatin1String(field);
    }
    ItemQuery query;
    if (!CDatabaseEx::BuildItemQuery(query, CMusicRecord().GetListQuery(fields, order, ItemFilter()), order, false,
                                     ItemFilter()))
        return 1;

    const QString out = dir.filePath(QStringLiteral("export.csv"));
    bool ok = true;
    // Once an export has failed, ok stays false and the short-circuit skips the later exports, so
    // the run ends without printing times.
    const std::vector<double> medians = BenchSupport::InterleavedMedians(
        5, {[&] { ok = ok && ExportCsv(db.get(), columns, ItemFilter(), order, false, out); },
            [&] {
                CStatement stmt = db->Prepare(query.sql);
                // Positions are looked up by name, so the reading doesn't depend on where the
                // query places a column.
                QVector<int> indexes;
                for (const QString &field : std::as_const(fields))
                    indexes << stmt.ColumnIndex(field);
                size_t bytes = 0;
                while (stmt.Next()) {
                    for (const int index : std::as_const(indexes)) {
                        int length = 0;
                        stmt.ColumnUtf8(index, &length);
                        bytes += size_t(length);
                    }
                }
                // The volatile store gives the byte count a visible use, so the reads can't be
                // dropped as dead work.
                g_checksum = bytes;
            }});
    if (!ok)
        return 1;
    std::printf("CSV export of %d items, 10 columns: %.0f ms; raw reading %.0f ms\n", shape.items, medians[0],
                medians[1]);
    BenchSupport::Report(QStringLiteral("CSV export of %1 items vs raw reading of its columns").arg(shape.items),
                         medians[0], medians[1], 1.5);
    return 0;
}
