/*
 * Collects a new catalog password twice and, where the catalog has its own, the current one first.
 * Each edit runs UpdateState, which rewrites the hint and decides whether OK is enabled; accept
 * relies on that button state and then tests the current password through the callback. The dialog
 * changes no catalog itself: the caller reads the new password and the remember choice after it
 * was accepted.
 */
#include "ChangePasswordDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLineEdit *PasswordField(const QString &name)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setEchoMode(QLineEdit::Password);
    return field;
}

void AddRow(QFormLayout *form, const QString &text, QWidget *field)
{
    auto *label = new QLabel(text);
    label->setBuddy(field);
    form->addRow(label, field);
}

} // namespace

// isCurrent is copied into the dialog because accept calls it long after the constructor has
// returned.
CChangePasswordDlg::CChangePasswordDlg(const QString &path, Purpose purpose,
                                       const std::function<bool(const QString &)> &isCurrent, QWidget *parent)
    : QDialog(parent), m_purpose(purpose), m_isCurrent(isCurrent)
{
    setWindowTitle(purpose == ChangeCatalog ? tr("Catalog Password") : tr("New Catalog Password"));
    auto *explanation = new QLabel(tr("The password protects \"%1\": without it the catalog cannot be read. Keep it "
                                      "safe; a lost password cannot be recovered.")
                                       .arg(QFileInfo(path).fileName()));
    explanation->setWordWrap(true);
    explanation->setToolTip(path);
    auto *form = new QFormLayout;
    // Without a callback there is no current row and m_pCurrent stays null, which the other
    // methods take to mean that there is nothing to verify. So m_isCurrent is called only when it
    // holds a function.
    if (isCurrent) {
        m_pCurrent = PasswordField(QStringLiteral("currentPassword"));
        AddRow(form, tr("&Current password:"), m_pCurrent);
    }
    m_pNew = PasswordField(QStringLiteral("newPassword"));
    AddRow(form, tr("&New password:"), m_pNew);
    m_pRepeat = PasswordField(QStringLiteral("repeatPassword"));
    AddRow(form, tr("Re&peat the new password:"), m_pRepeat);
    m_pHint = new QLabel;
    m_pHint->setObjectName(QStringLiteral("passwordHint"));
    m_pHint->setWordWrap(true);
    m_pRemember = new QCheckBox(tr("&Remember in the keyring"));
    m_pRemember->setObjectName(QStringLiteral("remember"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &CChangePasswordDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    for (QLineEdit *field : {m_pCurrent, m_pNew, m_pRepeat}) {
        if (field)
            connect(field, &QLineEdit::textChanged, this, &CChangePasswordDlg::UpdateState);
    }

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addLayout(form);
    layout->addWidget(m_pHint);
    layout->addWidget(m_pRemember);
    layout->addWidget(buttons);
    setMinimumWidth(420);
    (m_pCurrent ? m_pCurrent : m_pNew)->setFocus();
    // Sets the first hint and button states, since no field has changed yet. Without a current row
    // OK starts enabled: two empty fields match, and an empty password is a valid choice.
    UpdateState();
}

QString CChangePasswordDlg::NewPassword() const
{
    return m_pNew->text();
}

// A disabled box can still be ticked: type a password, tick the box, clear the password. The
// enabled test makes that count as no.
bool CChangePasswordDlg::Remember() const
{
    return m_pRemember->isEnabled() && m_pRemember->isChecked();
}

QString CChangePasswordDlg::Hint() const
{
    return m_pHint->text();
}

void CChangePasswordDlg::UpdateState()
{
    const QString password = m_pNew->text();
    // An empty repeat field is not called different, so the hint does not complain while the first
    // field is still being typed.
    const bool differ = !m_pRepeat->text().isEmpty() && m_pRepeat->text() != password;
    if (differ)
        m_pHint->setText(tr("The two new passwords differ."));
    else if (password.isEmpty())
        m_pHint->setText(m_purpose == ChangeCatalog ? tr("Empty: the catalog goes back to the default key, which every copy of Calyx "
                                          "Music knows.")
                                     : tr("Empty: the catalog gets the default key, which every copy of Calyx Music "
                                          "knows."));
    else if (password.size() < kShortBelow)
        m_pHint->setText(tr("Short: %1 characters. A password of fewer than %2 characters is easy to guess.")
                             .arg(password.size())
                             .arg(kShortBelow));
    else
        m_pHint->setText(tr("%1 characters.").arg(password.size()));
    m_pRemember->setEnabled(!password.isEmpty());
    // This compares strictly, unlike the hint: "abc" with an empty repeat shows the short hint but
    // keeps OK off. A short password is only remarked on, never refused.
    m_pOk->setEnabled(m_pRepeat->text() == password && (!m_pCurrent || !m_pCurrent->text().isEmpty()));
}

void CChangePasswordDlg::accept()
{
    // Guards the calls that do not come from a click on OK, so an unmatched repeat cannot get
    // through.
    if (!m_pOk->isEnabled())
        return;
    if (m_pCurrent && !m_isCurrent(m_pCurrent->text())) {
        // Clearing fires textChanged, and UpdateState then writes its own hint and disables OK.
        // The error text must therefore be set after this, and it stays until the next edit.
        m_pCurrent->clear();
        m_pCurrent->setFocus();
        m_pHint->setText(tr("The current password is wrong. Nothing was changed."));
        return;
    }
    QDialog::accept();
}
