/*
 * Supplies the wording and arithmetic of an import preview and runs the import behind a progress
 * dialog. The overloads that take a plan pass its counts on to those that take plain numbers, so
 * both give the same figures. Both forms of RunImportWithProgress end in RunUnderProgress, which
 * tells a cancelled import from a failed one and reports either to the user.
 */
#include "ImportPreview.h"

#include "output/ProgressFeedback.h"

#include <QListWidget>
#include <QMessageBox>

int PostsToImport(const ImportPlan &plan, bool includeDuplicates)
{
    return PostsToImport(plan.newCount, plan.duplicateCount, includeDuplicates);
}

int PostsToImport(int newCount, int duplicateCount, bool includeDuplicates)
{
    // With 3 new posts and 1 duplicate this gives 4 when duplicates are included and 3 when they
    // are not.
    return includeDuplicates ? newCount + duplicateCount : newCount;
}

QString WillBeImportedText(int posts)
{
    return posts == 1 ? QStringLiteral("1 post will be imported.") : QStringLiteral("%1 posts will be imported.").arg(posts);
}

QString ImportCountsText(const ImportPlan &plan, bool includeDuplicates)
{
    return ImportCountsText(plan.newCount, plan.duplicateCount, includeDuplicates);
}

QString ImportCountsText(int newCount, int duplicateCount, bool includeDuplicates)
{
    // The first two numbers are the plan's counts whatever the choice; only the sentence at the
    // end changes. With 3 and 1 and duplicates included it reads "3 new, 1 duplicates: 4 posts
    // will be imported."
    return QStringLiteral("%1 new, %2 duplicates: %3")
        .arg(newCount)
        .arg(duplicateCount)
        .arg(WillBeImportedText(PostsToImport(newCount, duplicateCount, includeDuplicates)));
}

QString DuplicateRowText(const QString &place, int line, const QString &artistName, const QString &title)
{
    // Artist and title are filled in by one arg() call, so a "%4" inside an artist's name stays as
    // it is.
    return QStringLiteral("%1 %2: %3 - %4").arg(place).arg(line).arg(artistName, title);
}

// The plan's items, lines and duplicate lists run in parallel: index i means the same post in all
// three.
void FillDuplicateList(QListWidget *list, const ImportPlan &plan, const QString &place)
{
    list->clear();
    for (int i = 0; i < plan.items.size(); ++i) {
        if (plan.duplicate.at(i))
            list->addItem(DuplicateRowText(place, plan.lines.at(i), plan.items.at(i).artistName, plan.items.at(i).title));
    }
}

namespace {

// keepAlive: the window answers also while the bar does not move, and goOn can cancel.
qint64 RunUnderProgress(QWidget *parent, const QString &title,
                        const std::function<qint64(const ExportProgress &progress)> &import, bool keepAlive,
                        const std::function<bool()> &goOn)
{
    qint64 imported = -1;
    bool cancelled = false;
    {
        // The inner block ends the progress object before a message box can open below.
        CProgressFeedback progress(QStringLiteral("Importing the posts..."), parent);
        const ExportProgress bar = progress.Callback();
        // The wrapper asks the bar first, then KeepAlive, then goOn, and stops at the first false.
        // It holds references to locals of this block, so import must not keep the callback after
        // it returns.
        imported = import(keepAlive ? ExportProgress([&](qint64 done, qint64 total) {
            return bar(done, total) && progress.KeepAlive() && goOn();
        })
                                    : bar);
        // goOn is asked only with keepAlive, because the plan's import passes none and calling an
        // empty std::function throws.
        cancelled = progress.WasCancelled() || (keepAlive && !goOn());
    }
    // Zero saved posts is not a failure and brings no message.
    if (imported < 0)
        QMessageBox::warning(parent, title,
                             cancelled ? QStringLiteral("The import was cancelled; nothing was imported.")
                                       : QStringLiteral("The posts could not be imported; nothing was imported."));
    return imported;
}

} // namespace

qint64 RunImportWithProgress(QWidget *parent, CDatabase *db, const ImportPlan &plan, bool includeDuplicates,
                             const QString &imageDir, const QString &title)
{
    const auto import = [&](const ExportProgress &progress) {
        return RunImport(db, plan, includeDuplicates, imageDir, progress);
    };
    return RunUnderProgress(parent, title, import, false, nullptr);
}

qint64 RunImportWithProgress(QWidget *parent, const QString &title,
                             const std::function<qint64(const ExportProgress &progress)> &import,
                             const std::function<bool()> &goOn)
{
    return RunUnderProgress(parent, title, import, true, goOn);
}
