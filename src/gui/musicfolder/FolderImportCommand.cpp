/*
 * Takes a folder import from the menu command to the saved posts: it needs an open database, asks
 * for the folder, scans it into a plan under a progress display, then hands the plan to
 * CFolderImportDlg. Leaving at a step before that dialog returns false with nothing imported. Only
 * a failed scan or a closed catalog brings up a message; cancelling ends silently.
 */
#include "FolderImportCommand.h"

#include "FolderImportDlg.h"
#include "document/CollectionDoc.h"
#include "output/ProgressFeedback.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>

namespace {

const char *const kTitle = "Import Music Folder";

QString ChooseFolder(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("Choose the Music Folder"));
    // Qt's own dialog behaves the same on every desktop and under the offscreen platform.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(QDir::home());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

bool RunFolderImportCommand(CCollectionDoc &doc, QWidget *parent)
{
    const QString title = QLatin1String(kTitle);
    if (!doc.GetDatabase()) {
        QMessageBox::warning(parent, title, QStringLiteral("Open a catalog first, then import into it."));
        return false;
    }
    const QString folder = ChooseFolder(parent);
    if (folder.isEmpty())
        return false;
    FolderImportPlan plan;
    QString error;
    ScanOutcome outcome;
    {
        // The block ends the progress object's life before a message box or the import dialog
        // opens.
        CProgressFeedback progress(QStringLiteral("Reading the music files..."), parent);
        const ExportProgress bar = progress.Callback();
        // The first label stays until a total is known. Returning false asks the scan to stop,
        // which happens when either the bar or KeepAlive says so.
        outcome = PlanFolderImport(doc.GetDatabase(), folder, plan, error, [&](qint64 done, qint64 total) {
            if (total > 0)
                progress.SetLabel(QStringLiteral("Reading the music files: %1 of %2...").arg(done).arg(total));
            return bar(done, total) && progress.KeepAlive();
        });
    }
    if (outcome == ScanOutcome::Failed) {
        QMessageBox::warning(parent, title, QStringLiteral("Nothing was imported.\n\n%1").arg(error));
        return false;
    }
    if (outcome == ScanOutcome::Cancelled)
        return false;
    // The dialog keeps a reference to plan, which lives on this stack frame until exec has
    // returned.
    CFolderImportDlg dialog(doc, plan, parent);
    return dialog.exec() == QDialog::Accepted && dialog.Imported() > 0;
}
