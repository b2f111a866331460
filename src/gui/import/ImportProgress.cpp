/*
 * Runs an import given as a function behind a progress dialog and turns its outcome into a count
 * or a message to the user.
 */
#include "ImportProgress.h"

#include "output/ProgressFeedback.h"

#include <QMessageBox>

QString WillBeImportedText(int posts)
{
    return posts == 1 ? QStringLiteral("1 post will be imported.") : QStringLiteral("%1 posts will be imported.").arg(posts);
}

qint64 RunImportWithProgress(QWidget *parent, const QString &title,
                             const std::function<qint64(const ExportProgress &progress, QString &error)> &run)
{
    qint64 imported = -1;
    bool cancelled = false;
    QString error;
    {
        // The progress object lives only in this block, so it is gone before the warning opens.
        CProgressFeedback progress(QStringLiteral("Importing the posts..."), parent);
        imported = run(progress.Callback(), error);
        cancelled = progress.WasCancelled();
    }
    if (imported >= 0)
        return imported;
    QString text = cancelled ? QStringLiteral("The import was cancelled; nothing was imported.")
                             : QStringLiteral("The posts could not be imported; nothing was imported.");
    // After a cancel the error text is left out, since the user's own choice is the reason.
    if (!cancelled && !error.isEmpty())
        text += QStringLiteral("\n\n") + error;
    QMessageBox::warning(parent, title, text);
    // Any negative result of run comes back as -1.
    return -1;
}
