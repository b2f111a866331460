/*
 * Builds the preview of a collection import on top of the shared import dialog. The plan is made
 * before the dialog exists and handed to the base, which supplies the counts, the choice and the
 * buttons; this code adds the file's details and the list of duplicates between them.
 */
#include "CollectionImportDlg.h"

#include "import/ImportPreview.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

CCollectionImportDlg::CCollectionImportDlg(CCollectionDoc &doc, const QString &path, const ImportPlan &plan,
                                           CollectionFormat format, QWidget *parent)
    : CImportDialog(doc, plan, QStringLiteral("Import Collection from Another Program"), parent)
{
    setObjectName(QStringLiteral("collectionImport"));
    auto *layout = new QVBoxLayout(this);
    auto *file = new QLabel(QStringLiteral("File: %1\nFormat: %2 (%3 posts)")
                                .arg(QDir::toNativeSeparators(path), CollectionFormatName(format))
                                .arg(plan.items.size()));
    file->setWordWrap(true);
    layout->addWidget(file);
    // Each call appends to the layout, so the order of the calls is the order on the screen.
    AddCounts(layout);
    auto *duplicatesLabel = new QLabel(QStringLiteral("Already in the &catalog:"));
    layout->addWidget(duplicatesLabel);
    m_pDuplicates = new QListWidget(this);
    m_pDuplicates->setAccessibleName(QStringLiteral("Duplicates"));
    duplicatesLabel->setBuddy(m_pDuplicates);
    // The stretch of 1 gives the list the extra height when the window grows.
    layout->addWidget(m_pDuplicates, 1);
    FillDuplicateList(m_pDuplicates, m_plan, QStringLiteral("Post"));
    AddChoiceAndButtons(layout);
    resize(560, 420);
}
