/*
 * Runs the CSV import and export commands. The import reads just the start of the file, to show
 * its columns, and leaves reading the whole file to the dialog, which checks it while being
 * constructed. The export passes the given columns and the list's present selection to the shared
 * routine that asks for a file.
 */
#include "CsvCommands.h"

#include "CsvImportDlg.h"
#include "csv/CsvExport.h"
#include "document/CollectionDoc.h"
#include "output/ListFileExport.h"
#include "support/FileOpenDialog.h"

#include <QDir>
#include <QMessageBox>

namespace {

// One filter serves both the open and the save dialog, so both commands offer the same file types.
const QString kCsvFilter = QStringLiteral("CSV Files (*.csv)|*.csv|Text Files (*.txt)|*.txt|All Files (*)|*||");

} // namespace

bool RunCsvImportCommand(CCollectionDoc &doc, QWidget *parent)
{
    const QString title = QStringLiteral("Import Collection Export (CSV)");
    if (!doc.GetDatabase()) {
        QMessageBox::warning(parent, title, QStringLiteral("Open a catalog first, then import into it."));
        return false;
    }
    CFileOpenDialog dialog(true, QStringLiteral("csv"), QString(),
                           CFileOpenDialog::HideReadOnly | CFileOpenDialog::PathMustExist
                               | CFileOpenDialog::FileMustExist,
                           kCsvFilter, parent);
    if (!dialog.DoModal())
        return false;
    const QString path = dialog.GetPathName();
    // Only the file's start: the dialog's check reads the whole file with progress and Cancel.
    CsvDocument sample;
    // Tells the dialog whether the sample is the whole file, in which case its row count is
    // already known.
    bool complete = false;
    QString error;
    const bool read = ReadCsvStart(path, kCsvPreviewRows, sample, &complete, &error);
    // A byte that does not fit the encoding found: the preview lets the user choose another.
    if (!read && !IsEncodingMismatch(error)) {
        QMessageBox::warning(parent, title,
                             QStringLiteral("\"%1\" cannot be imported; nothing was imported.\n\n%2")
                                 .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // A mismatch of encoding is passed on as the reason the dialog shows; after a good read the
    // reason is empty, which the dialog takes as readable.
    CCsvImportDlg importDialog(doc, path, sample, complete, parent, read ? QString() : error);
    // The constructor has already run the first check, so a cancel during it is honoured here,
    // before the dialog opens.
    if (importDialog.CheckCancelled())
        return false;
    return importDialog.exec() == QDialog::Accepted && importDialog.Imported() > 0;
}

void SaveListAsCsv(CCollectionDoc &doc, const QVector<ColumnInfo> &columns, QWidget *parent)
{
    // The callback holds the document and the columns by reference, so both must last until the
    // export has ended.
    ExportListToChosenFile(parent, QStringLiteral("csv"), kCsvFilter, QStringLiteral("Export as CSV"),
                           [&](const QString &path, const ExportProgress &progress) {
                               return ExportCsv(doc.GetDatabase(), columns, doc.GetOutputFilter(), doc.GetOrderBy(),
                                                doc.IsRecycleBin(), path, progress);
                           });
}
