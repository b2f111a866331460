/*
 * Lays out the import preview: the folder, a table of albums, a list of what was not read, then
 * the counts and buttons supplied by CImportDialog. The album table and CountsText keep using the
 * caller's plan after construction, so it must live as long as the dialog.
 */
#include "FolderImportDlg.h"

#include "FolderAlbumsModel.h"
#include "import/ImportPreview.h"

#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QVBoxLayout>

CFolderImportDlg::CFolderImportDlg(CCollectionDoc &doc, const FolderImportPlan &plan, QWidget *parent)
    : CImportDialog(doc, plan, QStringLiteral("Import Music Folder"), parent), m_folderPlan(plan)
{
    setObjectName(QStringLiteral("folderImport"));
    auto *layout = new QVBoxLayout(this);
    auto *folder = new QLabel(QStringLiteral("Folder: %1").arg(QDir::toNativeSeparators(plan.root)), this);
    folder->setWordWrap(true);
    layout->addWidget(folder);

    auto *albumsLabel = new QLabel(QStringLiteral("&Albums found:"), this);
    layout->addWidget(albumsLabel);
    auto *albums = new QTableView(this);
    albums->setAccessibleName(QStringLiteral("Albums"));
    // The table owns its model through the parent argument; setModel alone would not take
    // ownership.
    albums->setModel(new CFolderAlbumsModel(plan, albums));
    albums->verticalHeader()->hide();
    albums->horizontalHeader()->setStretchLastSection(true);
    albums->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab then leaves the table for the next control instead of walking through its cells.
    albums->setTabKeyNavigation(false);
    albums->resizeColumnsToContents();
    albumsLabel->setBuddy(albums);
    layout->addWidget(albums, 3);

    auto *problemsLabel = new QLabel(QStringLiteral("&Not read:"), this);
    layout->addWidget(problemsLabel);
    auto *problems = new QListWidget(this);
    problems->setAccessibleName(QStringLiteral("Not read"));
    // Looping over pointers avoids copying the two lists; unread files come first, skipped folders
    // after them.
    for (const QVector<ScanProblem> *list : {&plan.unreadFiles, &plan.skippedFolders}) {
        for (const ScanProblem &problem : *list)
            problems->addItem(QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(problem.path), problem.reason));
    }
    problemsLabel->setBuddy(problems);
    layout->addWidget(problems, 1);

    // In this constructor's body a virtual call already reaches the CountsText below, which it
    // would not do from the base constructor.
    AddCounts(layout);
    AddChoiceAndButtons(layout);
    albums->setFocus();
    resize(760, 560);
}

QString CFolderImportDlg::CountsText(bool includeDuplicates) const
{
    // Worked out anew on each call, so the number of posts follows includeDuplicates while the
    // folder summary stays the same.
    return FolderImportSummary(m_folderPlan, false) + QStringLiteral(": ")
           + WillBeImportedText(PostsToImport(m_plan, includeDuplicates));
}
