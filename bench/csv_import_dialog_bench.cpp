// The peak memory of the import dialog's CSV import of a file of 1,000,000 rows, driving the real
// dialog: the preview of the file's start, its check of the whole file with a field changed by
// the user, and Import, into a new catalog.
// Run: QT_QPA_PLATFORM=offscreen build/bench/csv_import_dialog_bench [rows]
#include "BenchSupport.h"
#include "CsvRows.h"
#include "csv/CsvImportDlg.h"
#include "document/CollectionDoc.h"
#include "settings/Settings.h"
#include "storage/CatalogFile.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 1000000;
    const QString password = CSettings::DefaultCatalogPassword();
    QTemporaryDir dir;
    const QString csvPath = dir.filePath(QStringLiteral("rows.csv"));
    const QString catalog = dir.filePath(QStringLiteral("dialog.muf"));
    if (!BenchSupport::WriteCsvExport(csvPath, rows) || !CatalogFile::CreateEmptyCatalog(catalog, password))
        return 1;
    BenchSupport::CBenchDocument document(dir.filePath(QStringLiteral("Collection.ini")), catalog);
    CCollectionDoc &doc = document.Doc();
    if (!doc.GetDatabase())
        return 1;

    BenchSupport::ResetPeakRss();
    QElapsedTimer timer;
    timer.start();
    CsvDocument sample;
    bool complete = false;
    QString error;
    if (!ReadCsvStart(csvPath, kCsvPreviewRows, sample, &complete, &error)) {
        std::fprintf(stderr, "preview failed: %s\n", qPrintable(error));
        return 1;
    }
    CCsvImportDlg dialog(doc, csvPath, sample, complete);
    dialog.show();
    // The user keeps the Discogs notes out of the posts: the dialog checks the file again.
    QComboBox *notes = nullptr;
    for (QComboBox *combo : dialog.findChildren<QComboBox *>())
        if (combo->accessibleName() == QStringLiteral("Field of Collection Notes"))
            notes = combo;
    if (!notes)
        return 1;
    notes->setCurrentIndex(notes->findData(-1));
    const double checked = double(timer.nsecsElapsed()) / 1e6;
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        if (button->text() == QStringLiteral("&Import"))
            button->click();
    const double total = double(timer.nsecsElapsed()) / 1e6;
    if (dialog.Imported() != rows) {
        std::fprintf(stderr, "the dialog imported %lld of %d rows\n", dialog.Imported(), rows);
        return 1;
    }
    std::printf("%d rows: preview and two checks %.0f ms, with the import %.0f ms\n", rows, checked, total);
    BenchSupport::ReportBelow(QStringLiteral("CSV import dialog, %1 rows, peak RSS").arg(rows), BenchSupport::PeakRssMb(),
                              QStringLiteral("MB"), 200);
    return 0;
}
