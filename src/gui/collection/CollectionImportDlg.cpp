#include "CollectionImportDlg.h"

#include "document/CollectionDoc.h"
#include "settings/Settings.h"
#include "import/ImportPreview.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const char *const kTitle = "Import Collection from Another Program";

} // namespace

CCollectionImportDlg::CCollectionImportDlg(CCollectionDoc &doc, const QString &path, const ImportPlan &plan,
                                           CollectionFormat format, QWidget *parent)
    : QDialog(parent), m_doc(doc), m_plan(plan)
{
    setWindowTitle(QLatin1String(kTitle));
    auto *layout = new QVBoxLayout(this);
    auto *file = new QLabel(QStringLiteral("File: %1\nFormat: %2 (%3 posts)")
                                .arg(QDir::toNativeSeparators(path), CollectionFormatName(format))
                                .arg(plan.items.size()));
    file->setWordWrap(true);
    layout->addWidget(file);
    m_pCounts = new QLabel(this);
    m_pCounts->setAccessibleName(QStringLiteral("Counts"));
    m_pCounts->setWordWrap(true);
    layout->addWidget(m_pCounts);
    auto *duplicatesLabel = new QLabel(QStringLiteral("Already in the &catalog:"));
    layout->addWidget(duplicatesLabel);
    m_pDuplicates = new QListWidget(this);
    m_pDuplicates->setAccessibleName(QStringLiteral("Duplicates"));
    duplicatesLabel->setBuddy(m_pDuplicates);
    layout->addWidget(m_pDuplicates, 1);
    m_pImportDuplicates = new QCheckBox(QStringLiteral("Import &duplicates too"), this);
    layout->addWidget(m_pImportDuplicates);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_pImport = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    m_pImport->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pImport, &QPushButton::clicked, this, &CCollectionImportDlg::OnImport);
    connect(m_pImportDuplicates, &QCheckBox::toggled, this, &CCollectionImportDlg::RefreshCounts);
    FillDuplicateList(m_pDuplicates, m_plan, QStringLiteral("Post"));
    RefreshCounts();
    resize(560, 420);
}

void CCollectionImportDlg::RefreshCounts()
{
    const bool all = m_pImportDuplicates->isChecked();
    m_pCounts->setText(ImportCountsText(m_plan, all));
    m_pImport->setEnabled(PostsToImport(m_plan, all) > 0);
}

void CCollectionImportDlg::OnImport()
{
    const qint64 imported = RunImportWithProgress(this, m_doc.GetDatabase(), m_plan, m_pImportDuplicates->isChecked(),
                                                  m_doc.Settings().ImagePath(), QLatin1String(kTitle));
    if (imported >= 0) {
        m_nImported = imported;
        accept();
    }
}
