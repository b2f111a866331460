// The CSV import of a 100,000-row collection export (parsing, the mapping, the duplicate check
// and the one-transaction save with find-or-create lookups) against the raw engine inserting the
// same rows and lookup values in one transaction, each into a new empty catalog; and the peak
// memory of importing a file of 1,000,000 such rows as the command line does.
// Run: build/bench/csv_import_bench [rows] [repeats]
#include "BenchSupport.h"
#include "CsvRows.h"
#include "RawInserts.h"
#include "csv/CsvImport.h"
#include "csv/ImportRules.h"
#include "settings/Settings.h"
#include "storage/CatalogDate.h"
#include "storage/CatalogFile.h"
#include "storage/DatabaseEx.h"
#include "storage/DecimalText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Measures two imports of generated rows. ReportFileImportPeak sends a file through PlanCsvFile
// and RunCsvFileImport and looks at memory, while main's loop parses the bytes made here and times
// ParseCsv, PlanCsvImport and RunCsvImport together. The plan of each timed import is then turned
// into plain values by MakeRawRows and written to a second catalog by InsertRaw, so both sides
// store the same posts. An import counts as good when it reports exactly the number of rows
// generated.
QByteArray MakeExport(int rows)
{
    return BenchSupport::kCsvExportHeader + BenchSupport::CsvExportRows(0, rows);
}

// The peak memory of the command line's import of a file of rows, read from the file a row at a
// time, into a new catalog. False when the import failed.
bool ReportFileImportPeak(int rows, const QString &password)
{
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("rows.csv"));
    const bool written = BenchSupport::WriteCsvExport(csvPath, rows);
    const QString catalogPath = dir.filePath(QStringLiteral("file.muf"));
    std::unique_ptr<CDatabase> db;
    if (!written || !CatalogFile::CreateEmptyCatalog(catalogPath, password)
        || !CDatabaseEx::OpenDatabase(db, catalogPath, password))
        return false;
    // Writing the large file and creating the catalog come before this, so that their memory is
    // not in the peak.
    BenchSupport::ResetPeakRss();
    CsvFilePlan plan;
    QString error;
    if (!PlanCsvFile(db.get(), csvPath, CsvEncoding::Automatic, plan, &error)
        || RunCsvFileImport(db.get(), plan, false) != rows) {
        std::fprintf(stderr, "file import failed: %s\n", qPrintable(error));
        return false;
    }
    // The outcome against the 200 MB limit is not passed on: the function returns true once the
    // import itself has worked.
    BenchSupport::ReportBelow(QStringLiteral("CSV file import of %1 rows, peak RSS").arg(rows), BenchSupport::PeakRssMb(),
                              QStringLiteral("MB"), 200);
    return true;
}

// The rows hold ids handed out by these name sets, so the two belong together: InsertRaw has to
// write the names of the same object whose rows it inserts.
struct RawRows
{
    BenchSupport::RawNames artists, types, conditions, labels;
    std::vector<QVector<QVariant>> rows;
};

// Does the conversion ahead of InsertRaw, so that main can leave it out of the raw time.
RawRows MakeRawRows(const CsvImportPlan &plan)
{
    RawRows raw;
    for (const MusicItem &item : plan.items) {
        const QString date = CatalogDate::ToStorage(item.purchaseDate);
        // The order must match kRawItemColumns, because InsertRaw binds by position. The braces
        // are evaluated from left to right, so a new name gets its id as its row is built.
        raw.rows.push_back({item.title, raw.artists.Id(item.artistName), item.number, raw.types.Id(item.typeName),
                            item.year, -1, -1, ParseDecimalText(item.value), -1, -1, date, item.frontImage,
                            item.backImage, item.length, item.contents, item.notes, date, date, -1,
                            raw.conditions.Id(item.conditionName), item.grade, ParseDecimalText(item.purchasePrice),
                            item.url, 1, -1, -1, raw.labels.Id(item.labelName), item.labelNumber, -1, -1, item.ad,
                            -1, CatalogDate::ToStorage(item.recordingDate), item.tourName, -1, -1, item.freedbId,
                            item.barcode, item.mbid});
    }
    return raw;
}

// Writes the lookup names, then the posts that refer to them by id, in one transaction. Any
// failure returns before Commit.
bool InsertRaw(CDatabase &db, const RawRows &raw)
{
    CTransaction transaction(db);
    using BenchSupport::InsertRawNames;
    if (!InsertRawNames(db, "music_artists", "artist_name", raw.artists)
        || !InsertRawNames(db, "music_types", "type_name", raw.types)
        || !InsertRawNames(db, "conditions", "condition_name", raw.conditions)
        || !InsertRawNames(db, "music_labels", "label_name", raw.labels))
        return false;
    // One mark for each value of a row, all rows being equally long. The test keeps front() from
    // being called on an empty vector.
    const QStringList marks(qsizetype(raw.rows.empty() ? 0 : raw.rows.front().size()), QStringLiteral("?"));
    CStatement insert = db.Prepare(QStringLiteral("INSERT INTO music (%1) VALUES (%2)")
                                       .arg(QLatin1String(BenchSupport::kRawItemColumns), marks.join(QLatin1Char(','))));
    for (const QVector<QVariant> &row : raw.rows) {
        // The one prepared statement serves every row, so it is reset before new values are bound.
        // Bind positions start at 1 and the row's indexes at 0.
        insert.Reset();
        for (int i = 0; i < row.size(); ++i)
            insert.BindValue(i + 1, row.at(i));
        if (!insert.Execute())
            return false;
    }
    return transaction.Commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : BenchSupport::CatalogShape().items;
    const int repeats = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    const QString password = CSettings::DefaultCatalogPassword();
    // First, while the process holds nothing else.
    if (!ReportFileImportPeak(1000000, password))
        return 1;
    // Made once and outside the timing; every repeat parses the same bytes.
    const QByteArray csv = MakeExport(rows);
    QTemporaryDir dir;
    std::vector<double> ours, raw;
    for (int r = 0; r < repeats; ++r) {
        const QString oursPath = dir.filePath(QStringLiteral("ours%1.muf").arg(r));
        const QString rawPath = dir.filePath(QStringLiteral("raw%1.muf").arg(r));
        std::unique_ptr<CDatabase> oursDb, rawDb;
        if (!CatalogFile::CreateEmptyCatalog(oursPath, password) || !CatalogFile::CreateEmptyCatalog(rawPath, password)
            || !CDatabaseEx::OpenDatabase(oursDb, oursPath, password)
            || !CDatabaseEx::OpenDatabase(rawDb, rawPath, password))
            return 1;

        QElapsedTimer timer;
        // Started after both catalogs are open, so creating and opening them is not in the
        // import's time.
        timer.start();
        CsvDocument document;
        CsvImportPlan plan;
        QString error;
        if (!ParseCsv(csv, document, &error)
            || !PlanCsvImport(oursDb.get(), document, DefaultMapping(document.header), plan, &error)
            || RunCsvImport(oursDb.get(), plan, false) != rows) {
            std::fprintf(stderr, "import failed: %s\n", qPrintable(error));
            return 1;
        }
        ours.push_back(double(timer.nsecsElapsed()) / 1e6);

        // Built between the two timings: the import's time is already stored, and the timer
        // restarts only when the rows are ready.
        const RawRows rawRows = MakeRawRows(plan);
        timer.restart();
        if (!InsertRaw(*rawDb, rawRows))
            return 1;
        raw.push_back(double(timer.nsecsElapsed()) / 1e6);
        std::printf("run %d: import %.0f ms, raw insert %.0f ms\n", r + 1, ours.back(), raw.back());
    }
    // The report's result is not used, so an import slower than the 3.0 target still ends with
    // exit code 0; code 1 means that a step failed.
    BenchSupport::Report(QStringLiteral("CSV import of %1 rows vs raw inserts in one transaction").arg(rows),
                         BenchSupport::Median(ours), BenchSupport::Median(raw), 3.0);
    return 0;
}
