#include "FolderImportDlg.h"

#include "FolderAlbumsModel.h"
#include "document/CollectionDoc.h"
#include "import/ImportPreview.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const char *const kTitle = "Import Music Folder";

} // namespace

CFolderImportDlg::CFolderImportDlg(CCollectionDoc &doc, const FolderImportPlan &plan, QWidget *parent)
    : QDialog(parent), m_doc(doc), m_plan(plan)
{
    setWindowTitle(QLatin1String(kTitle));
    CreateControls();
    RefreshCounts();
    resize(760, 560);
}

void CFolderImportDlg::CreateControls()
{
    auto *layout = new QVBoxLayout(this);
    auto *folder = new QLabel(QStringLiteral("Folder: %1").arg(QDir::toNativeSeparators(m_plan.root)), this);
    folder->setWordWrap(true);
    layout->addWidget(folder);

    auto *albumsLabel = new QLabel(QStringLiteral("&Albums found:"), this);
    layout->addWidget(albumsLabel);
    auto *albums = new QTableView(this);
    albums->setAccessibleName(QStringLiteral("Albums"));
    albums->setModel(new CFolderAlbumsModel(m_plan, albums));
    albums->verticalHeader()->hide();
    albums->horizontalHeader()->setStretchLastSection(true);
    albums->setSelectionBehavior(QAbstractItemView::SelectRows);
    albums->setTabKeyNavigation(false);
    albums->resizeColumnsToContents();
    albumsLabel->setBuddy(albums);
    layout->addWidget(albums, 3);

    auto *problemsLabel = new QLabel(QStringLiteral("&Not read:"), this);
    layout->addWidget(problemsLabel);
    auto *problems = new QListWidget(this);
    problems->setAccessibleName(QStringLiteral("Not read"));
    for (const QVector<ScanProblem> *list : {&m_plan.unreadFiles, &m_plan.skippedFolders}) {
        for (const ScanProblem &problem : *list)
            problems->addItem(QStringLiteral("%1 (%2)").arg(QDir::toNativeSeparators(problem.path), problem.reason));
    }
    problemsLabel->setBuddy(problems);
    layout->addWidget(problems, 1);

    m_pCounts = new QLabel(this);
    m_pCounts->setAccessibleName(QStringLiteral("Counts"));
    m_pCounts->setWordWrap(true);
    layout->addWidget(m_pCounts);
    m_pImportDuplicates = new QCheckBox(QStringLiteral("Import &duplicates too"), this);
    layout->addWidget(m_pImportDuplicates);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_pImport = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    m_pImport->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pImport, &QPushButton::clicked, this, &CFolderImportDlg::OnImport);
    connect(m_pImportDuplicates, &QCheckBox::toggled, this, &CFolderImportDlg::RefreshCounts);
    albums->setFocus();
}

void CFolderImportDlg::RefreshCounts()
{
    const int toImport = PostsToImport(m_plan, m_pImportDuplicates->isChecked());
    m_pCounts->setText(FolderImportSummary(m_plan, false) + QStringLiteral(": ") + WillBeImportedText(toImport));
    m_pImport->setEnabled(toImport > 0);
}

void CFolderImportDlg::OnImport()
{
    const qint64 imported = RunImportWithProgress(this, m_doc.GetDatabase(), m_plan, m_pImportDuplicates->isChecked(),
                                                  m_doc.Settings().ImagePath(), QLatin1String(kTitle));
    if (imported >= 0) {
        m_nImported = imported;
        accept();
    }
}
