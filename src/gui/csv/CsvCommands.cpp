#include "CsvCommands.h"

#include "CsvImportDlg.h"
#include "csv/CsvExport.h"
#include "document/CollectionDoc.h"
#include "output/ListFileExport.h"
#include "support/FileOpenDialog.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

namespace {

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
    CsvDocument document;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool read = ReadCsvFile(path, document, &error);
    QApplication::restoreOverrideCursor();
    // A byte that does not fit the encoding found: the preview lets the user choose another.
    if (!read && IsEncodingMismatch(error)) {
        CCsvImportDlg importDialog(doc, path, CsvDocument(), parent, error);
        return importDialog.exec() == QDialog::Accepted && importDialog.Imported() > 0;
    }
    if (!read) {
        QMessageBox::warning(parent, title,
                             QStringLiteral("\"%1\" cannot be imported; nothing was imported.\n\n%2")
                                 .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    CCsvImportDlg importDialog(doc, path, document, parent);
    return importDialog.exec() == QDialog::Accepted && importDialog.Imported() > 0;
}

void SaveListAsCsv(CCollectionDoc &doc, const QVector<ColumnInfo> &columns, QWidget *parent)
{
    ExportListToChosenFile(parent, QStringLiteral("csv"), kCsvFilter, QStringLiteral("Export as CSV"),
                           [&](const QString &path, const ExportProgress &progress) {
                               return ExportCsv(doc.GetDatabase(), columns, doc.GetOutputFilter(), doc.GetOrderBy(),
                                                doc.IsRecycleBin(), path, progress);
                           });
}
