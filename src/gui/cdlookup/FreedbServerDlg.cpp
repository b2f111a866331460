/*
 * Edits the lookup's server settings. The constructor copies the stored values into the controls,
 * and accept writes them back only after the server name has passed its check, so Cancel or a
 * refused name leaves the settings untouched. The settings object is held by reference and must
 * outlive the dialog.
 */
#include "FreedbServerDlg.h"

#include "settings/Settings.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

CFreedbServerDlg::CFreedbServerDlg(CSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("FreeDB server"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    m_pServer = new QLineEdit(settings.FreedbServer(), this);
    m_pServer->setObjectName(QStringLiteral("server"));
    m_pPort = new QSpinBox(this);
    m_pPort->setObjectName(QStringLiteral("port"));
    // The range has to be set before the value: a spin box starts with 0 to 99, so a stored port
    // of 8880 would be cut to 99.
    m_pPort->setRange(1, 65535);
    m_pPort->setValue(settings.FreedbPort());
    m_pPath = new QLineEdit(settings.FreedbPath(), this);
    m_pPath->setObjectName(QStringLiteral("path"));
    m_pTimeout = new QSpinBox(this);
    m_pTimeout->setObjectName(QStringLiteral("timeout"));
    // A stored time-out outside these limits is shown clamped, for example 50 as 100, and OK then
    // saves the clamped value.
    m_pTimeout->setRange(100, 120000);
    m_pTimeout->setSingleStep(500);
    m_pTimeout->setSuffix(QStringLiteral(" ms"));
    m_pTimeout->setValue(settings.FreedbTimeout());
    m_pEmail = new QLineEdit(settings.FreedbEmail(), this);
    m_pEmail->setObjectName(QStringLiteral("email"));
    m_pEmail->setPlaceholderText(QStringLiteral("the address registered with the server"));
    m_pProto = new QComboBox(this);
    m_pProto->setObjectName(QStringLiteral("proto"));
    m_pProto->addItem(QStringLiteral("5 (Latin-1)"), 5);
    m_pProto->addItem(QStringLiteral("6 (UTF-8)"), 6);
    // findData gives -1 for a level that is not in the list; qMax turns that into entry 0, level
    // 5, so the box is not left blank.
    m_pProto->setCurrentIndex(qMax(0, m_pProto->findData(settings.FreedbProto())));

    auto *form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Server:"), m_pServer);
    form->addRow(QStringLiteral("P&ort:"), m_pPort);
    form->addRow(QStringLiteral("&Path:"), m_pPath);
    form->addRow(QStringLiteral("&Time-out:"), m_pTimeout);
    form->addRow(QStringLiteral("&E-mail:"), m_pEmail);
    form->addRow(QStringLiteral("P&rotocol level:"), m_pProto);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

// Spaces around the name are trimmed before the check, so only an empty name or one with a space
// inside is refused. The early return skips QDialog::accept, which keeps the dialog open with the
// other entries as typed.
void CFreedbServerDlg::accept()
{
    const QString server = m_pServer->text().trimmed();
    if (server.isEmpty() || server.contains(QLatin1Char(' '))) {
        QMessageBox::warning(this, windowTitle(), QStringLiteral("Please enter the name or address of the server."));
        m_pServer->setFocus();
        return;
    }
    m_settings.SetFreedbServer(server);
    m_settings.SetFreedbPort(m_pPort->value());
    m_settings.SetFreedbPath(m_pPath->text().trimmed());
    m_settings.SetFreedbTimeout(m_pTimeout->value());
    m_settings.SetFreedbEmail(m_pEmail->text().trimmed());
    // Stores the entry's data, 5 or 6, not its position in the list.
    m_settings.SetFreedbProto(m_pProto->currentData().toInt());
    QDialog::accept();
}
