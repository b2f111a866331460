#pragma once

#include "import/ImportPlan.h"

#include <QString>
#include <functional>

class CDatabase;
class QListWidget;
class QWidget;

// The parts every import dialog shares: the counts and the duplicates of its preview, and the
// import itself in one transaction with progress and Cancel.

// The posts an import of the plan (or of so many new posts and duplicates) saves.
int PostsToImport(const ImportPlan &plan, bool includeDuplicates);
int PostsToImport(int newCount, int duplicateCount, bool includeDuplicates);
// "1 post will be imported." or "3 posts will be imported."
QString WillBeImportedText(int posts);
// "3 new, 1 duplicates: 3 posts will be imported."
QString ImportCountsText(const ImportPlan &plan, bool includeDuplicates);
QString ImportCountsText(int newCount, int duplicateCount, bool includeDuplicates);
// One row per duplicate: "Line 3: Artist - Title", place naming where the file has it.
void FillDuplicateList(QListWidget *list, const ImportPlan &plan, const QString &place);
QString DuplicateRowText(const QString &place, int line, const QString &artistName, const QString &title);
// Runs the import under a progress dialog with Cancel; a cancelled or failed import is told
// under title ("nothing was imported"). The posts saved, or -1.
qint64 RunImportWithProgress(QWidget *parent, CDatabase *db, const ImportPlan &plan, bool includeDuplicates,
                             const QString &imageDir, const QString &title);
// The same for an import of its own, told the progress to report to, which also keeps the window
// answering while the import reads without moving the bar; goOn false cancels it as Cancel does.
qint64 RunImportWithProgress(QWidget *parent, const QString &title,
                             const std::function<qint64(const ExportProgress &progress)> &import,
                             const std::function<bool()> &goOn);
