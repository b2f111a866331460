#include "ImportPreview.h"

#include "output/ProgressFeedback.h"

#include <QListWidget>
#include <QMessageBox>

int PostsToImport(const ImportPlan &plan, bool includeDuplicates)
{
    return includeDuplicates ? plan.newCount + plan.duplicateCount : plan.newCount;
}

QString WillBeImportedText(int posts)
{
    return posts == 1 ? QStringLiteral("1 post will be imported.") : QStringLiteral("%1 posts will be imported.").arg(posts);
}

QString ImportCountsText(const ImportPlan &plan, bool includeDuplicates)
{
    return QStringLiteral("%1 new, %2 duplicates: %3")
        .arg(plan.newCount)
        .arg(plan.duplicateCount)
        .arg(WillBeImportedText(PostsToImport(plan, includeDuplicates)));
}

void FillDuplicateList(QListWidget *list, const ImportPlan &plan, const QString &place)
{
    list->clear();
    for (int i = 0; i < plan.items.size(); ++i) {
        if (plan.duplicate.at(i))
            list->addItem(QStringLiteral("%1 %2: %3 - %4")
                              .arg(place)
                              .arg(plan.lines.at(i))
                              .arg(plan.items.at(i).artistName, plan.items.at(i).title));
    }
}

qint64 RunImportWithProgress(QWidget *parent, CDatabase *db, const ImportPlan &plan, bool includeDuplicates,
                             const QString &imageDir, const QString &title)
{
    qint64 imported = -1;
    bool cancelled = false;
    {
        CProgressFeedback progress(QStringLiteral("Importing the posts..."), parent);
        imported = RunImport(db, plan, includeDuplicates, imageDir, progress.Callback());
        cancelled = progress.WasCancelled();
    }
    if (imported < 0)
        QMessageBox::warning(parent, title,
                             cancelled ? QStringLiteral("The import was cancelled; nothing was imported.")
                                       : QStringLiteral("The posts could not be imported; nothing was imported."));
    return imported;
}
