/*
 * Builds a modal form that collects a password and a remember choice, and leaves both in its
 * widgets for the caller to read once the dialog has closed. Nothing is checked here: whether the
 * password opens the catalog is for the caller to find out, who asks again with wrongBefore set
 * and a new triesLeft.
 */
#include "CatalogPasswordDlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CCatalogPasswordDlg::CCatalogPasswordDlg(const QString &path, int triesLeft, bool wrongBefore, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Catalog Password"));
    auto *explanation = new QLabel(tr("The catalog \"%1\" is protected by a password of its own. Enter its password to "
                                      "open it.")
                                       .arg(QFileInfo(path).fileName()));
    explanation->setWordWrap(true);
    explanation->setToolTip(path);
    // The text is made even on the first asking, when wrongBefore is false and the label stays
    // hidden. With triesLeft 1 it warns of the last try, with 2 it reads "2 tries left".
    auto *wrong = new QLabel(triesLeft == 1 ? tr("The password was wrong. This is the last try.")
                                            : tr("The password was wrong. %1 tries left.").arg(triesLeft));
    wrong->setObjectName(QStringLiteral("wrongPassword"));
    wrong->setVisible(wrongBefore);
    m_pPassword = new QLineEdit;
    m_pPassword->setObjectName(QStringLiteral("password"));
    m_pPassword->setEchoMode(QLineEdit::Password);
    auto *passwordLabel = new QLabel(tr("&Password:"));
    passwordLabel->setBuddy(m_pPassword);
    m_pRemember = new QCheckBox(tr("&Remember in the keyring"));
    m_pRemember->setObjectName(QStringLiteral("remember"));

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    // textChanged does not fire for the initial empty text, so the button has to start disabled
    // here.
    m_pOk->setEnabled(false);
    connect(m_pPassword, &QLineEdit::textChanged, this, [this](const QString &text) { m_pOk->setEnabled(!text.isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout;
    form->addRow(passwordLabel, m_pPassword);
    form->addRow(QString(), m_pRemember);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(wrong);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(380);
    // Comes after the layouts, which make the field a child of this dialog.
    m_pPassword->setFocus();
}

QString CCatalogPasswordDlg::Password() const
{
    return m_pPassword->text();
}

bool CCatalogPasswordDlg::Remember() const
{
    return m_pRemember->isChecked();
}
