/*
 * Asks for a path, runs the given writer under a progress dialog, and warns if it fails without
 * having been cancelled.
 */
#include "ListFileExport.h"

#include "ProgressFeedback.h"
#include "support/FileOpenDialog.h"

#include <QDir>
#include <QMessageBox>

void ExportListToChosenFile(QWidget *parent, const QString &extension, const QString &filter, const QString &title,
                            const std::function<bool(const QString &path, const ExportProgress &)> &write)
{
    CFileOpenDialog dialog(false, extension, QStringLiteral("*.") + extension,
                           CFileOpenDialog::OverwritePrompt | CFileOpenDialog::PathMustExist, filter, parent);
    if (!dialog.DoModal())
        return;
    const QString path = dialog.GetPathName();
    bool exported = false;
    bool cancelled = false;
    {
        // The block closes the progress dialog before a warning can open, so the cancel state is
        // copied out first.
        CProgressFeedback progress(QStringLiteral("Exporting the posts..."), parent);
        exported = write(path, progress.Callback());
        cancelled = progress.WasCancelled();
    }
    // After a cancel a false result is expected, and the user needs no message.
    if (!exported && !cancelled)
        QMessageBox::warning(parent, title,
                             QStringLiteral("The posts could not be exported to \"%1\".")
                                 .arg(QDir::toNativeSeparators(path)));
}
