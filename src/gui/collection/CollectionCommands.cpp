/*
 * Runs the menu commands that bring another program's collection into the open catalog and write
 * the listed posts as a Tellico file. The import goes in stages, each of which can end it: a
 * catalog must be open, a file chosen and a plan made from it, and then the import dialog shows
 * that plan and does the saving. The export hands its writing step to the shared routine that asks
 * for the file.
 */
#include "CollectionCommands.h"

#include "CollectionImportDlg.h"
#include "collection/TellicoExport.h"
#include "document/CollectionDoc.h"
#include "settings/Settings.h"
#include "output/ListFileExport.h"
#include "support/FileOpenDialog.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>

bool RunCollectionImportCommand(CCollectionDoc &doc, QWidget *parent)
{
    const QString title = QStringLiteral("Import Collection from Another Program");
    // The plan is made against the open database, so this is asked before the user has to choose a
    // file.
    if (!doc.GetDatabase()) {
        QMessageBox::warning(parent, title, QStringLiteral("Open a catalog first, then import into it."));
        return false;
    }
    CFileOpenDialog dialog(true, QStringLiteral("tc"), QString(),
                           CFileOpenDialog::HideReadOnly | CFileOpenDialog::PathMustExist
                               | CFileOpenDialog::FileMustExist,
                           QStringLiteral("Collection Files (*.tc *.xml *.gcs)|*.tc;*.xml;*.gcs|Tellico Files (*.tc)|*.tc|"
                                          "XML Files (*.xml)|*.xml|GCstar Files (*.gcs)|*.gcs|All Files (*)|*||"),
                           parent);
    if (!dialog.DoModal())
        return false;
    const QString path = dialog.GetPathName();
    ImportPlan plan;
    CollectionFormat format = CollectionFormat::Unknown;
    QString error;
    // Planning shows no progress of its own, so the wait cursor stands in. It is restored before
    // either outcome is handled, so the warning and the import dialog appear with the normal
    // pointer.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool planned = PlanCollectionImport(doc.GetDatabase(), path, plan, format, &error);
    QApplication::restoreOverrideCursor();
    if (!planned) {
        QMessageBox::warning(parent, title,
                             QStringLiteral("\"%1\" cannot be imported; nothing was imported.\n\n%2")
                                 .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    CCollectionImportDlg importDialog(doc, path, plan, format, parent);
    // Accepted is not enough: an import that saved no posts returns false, so the caller has
    // nothing to refresh.
    return importDialog.exec() == QDialog::Accepted && importDialog.Imported() > 0;
}

void RunTellicoExport(CCollectionDoc &doc, QWidget *parent)
{
    ExportListToChosenFile(parent, QStringLiteral("tc"), QStringLiteral("Tellico Files (*.tc)|*.tc||"),
                           QStringLiteral("Export as Tellico Collection"),
                           [&doc](const QString &path, const ExportProgress &progress) {
                               // The filter, order and folder are read from the document when this
                               // callback runs, not when the command starts.
                               return ExportTellico(doc.GetDatabase(), doc.GetOutputFilter(), doc.GetOrderBy(),
                                                    doc.IsRecycleBin(), path, doc.Settings().ImagePath(), progress);
                           });
}
