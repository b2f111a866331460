/*
 * Provides the common lower part of the import dialogs: a counts line, the duplicates check box
 * and the Import button. Toggling the check box recomputes the text and the button's state from
 * the plan, and Import runs the plan with the same choice. A derived dialog places the parts
 * itself by calling AddCounts and then AddChoiceAndButtons.
 */
#include "ImportDialog.h"

#include "ImportPreview.h"
#include "document/CollectionDoc.h"
#include "settings/Settings.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

// The plan is kept as a reference, so the caller's plan must outlive the dialog.
CImportDialog::CImportDialog(CCollectionDoc &doc, const ImportPlan &plan, const QString &title, QWidget *parent)
    : QDialog(parent), m_plan(plan), m_doc(doc), m_strTitle(title)
{
    setWindowTitle(title);
}

void CImportDialog::AddCounts(QBoxLayout *layout)
{
    m_pCounts = new QLabel(this);
    m_pCounts->setAccessibleName(QStringLiteral("Counts"));
    m_pCounts->setWordWrap(true);
    layout->addWidget(m_pCounts);
}

// Call AddCounts first: the RefreshCounts at the end writes into the label it makes.
void CImportDialog::AddChoiceAndButtons(QBoxLayout *layout)
{
    m_pImportDuplicates = new QCheckBox(QStringLiteral("Import &duplicates too"), this);
    layout->addWidget(m_pImportDuplicates);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    m_pImport = buttons->addButton(QStringLiteral("&Import"), QDialogButtonBox::AcceptRole);
    m_pImport->setDefault(true);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pImport, &QPushButton::clicked, this, &CImportDialog::OnImport);
    connect(m_pImportDuplicates, &QCheckBox::toggled, this, &CImportDialog::RefreshCounts);
    RefreshCounts();
}

QString CImportDialog::CountsText(bool includeDuplicates) const
{
    return ImportCountsText(m_plan, includeDuplicates);
}

void CImportDialog::RefreshCounts()
{
    const bool all = m_pImportDuplicates->isChecked();
    m_pCounts->setText(CountsText(all));
    // With 0 new posts and 2 duplicates, Import is disabled until the box is checked.
    m_pImport->setEnabled(PostsToImport(m_plan, all) > 0);
}

void CImportDialog::OnImport()
{
    const qint64 imported = RunImportWithProgress(this, m_doc.GetDatabase(), m_plan, m_pImportDuplicates->isChecked(),
                                                  m_doc.Settings().ImagePath(), m_strTitle);
    // A negative result leaves the dialog open and m_nImported at -1, so the user can try again or
    // cancel.
    if (imported >= 0) {
        m_nImported = imported;
        accept();
    }
}
