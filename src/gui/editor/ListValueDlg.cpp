/*
 * Asks for the name of one lookup value and reports the outcome through two ids. The work is in
 * accept(), which leaves the dialog open for an empty name, a failed query or a declined merge,
 * and otherwise either notes a merge target or stores the name. After OK the caller should look at
 * MergeInto() first, because SavedId() stays -1 when a merge was chosen.
 */
#include "editor/ListValueDlg.h"

#include "editor/ListDescription.h"
#include "storage/LookupMerge.h"
#include "storage/Lookups.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

CListValueDlg::CListValueDlg(CDatabase *db, const ListDescription &list, qint32 id, qint64 used, QWidget *parent)
    : QDialog(parent), m_pDB(db), m_list(list), m_nId(id)
{
    setWindowTitle(list.Title());

    auto *explanation = new QLabel(tr("Enter the new value in the value box. When done press the OK button."));
    explanation->setWordWrap(true);
    auto *idLabel = new QLabel(QString::number(id));
    idLabel->setObjectName(QStringLiteral("idLabel"));
    auto *usedLabel = new QLabel(QString::number(used));
    usedLabel->setObjectName(QStringLiteral("usedLabel"));
    m_pValue = new QLineEdit(GetLookupName(db, *list.table, id));
    m_pValue->setObjectName(QStringLiteral("valueEdit"));

    auto *group = new QGroupBox(tr("Item"));
    auto *form = new QFormLayout(group);
    form->addRow(explanation);
    form->addRow(tr("ID:"), idLabel);
    form->addRow(tr("Used:"), usedLabel);
    auto *valueLabel = new QLabel(tr("&Value:"));
    valueLabel->setBuddy(m_pValue);
    form->addRow(valueLabel, m_pValue);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &CListValueDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CListValueDlg::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    setMinimumWidth(320);
    m_pValue->setFocus();
    m_pValue->selectAll();
}

void CListValueDlg::accept()
{
    const QString name = m_pValue->text();
    if (name.isEmpty())
        return;
    // A new value has no posts to move, so the search for another value of that name is made for
    // renames alone.
    if (m_nId != -1) {
        const CResult<qint32> other = FindOtherLookup(m_pDB, *m_list.table, name, m_nId);
        if (!other.IsOk()) {
            QMessageBox::warning(this, windowTitle(), other.Error());
            return;
        }
        // -1 means that the name is free. If value 7 is given the name of value 3, other holds 3
        // and Yes leaves 3 in m_nMergeInto.
        if (other.Value() != -1) {
            // Both names are read from the database, so the question shows the old name and the
            // target's stored spelling instead of the typed text.
            const QString question = tr("Merge \"%1\" into \"%2\"?")
                                         .arg(GetLookupName(m_pDB, *m_list.table, m_nId),
                                              GetLookupName(m_pDB, *m_list.table, other.Value()));
            if (QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                                      QMessageBox::Yes) != QMessageBox::Yes)
                return;
            m_nMergeInto = other.Value();
            // The base class has to be named: a plain accept() would call this override again.
            QDialog::accept();
            return;
        }
    }
    // A refused name still closes the dialog; the refilled list shows what is stored.
    m_nSavedId = SaveLookupName(m_pDB, *m_list.table, m_nId, name);
    QDialog::accept();
}
