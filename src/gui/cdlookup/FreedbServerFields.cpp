/*
 * Edits a copy of the server settings: the constructor reads them into the controls, and nothing
 * goes back until Store is called. Store does not check anything itself, so a caller runs Validate
 * first and stores when that returns true.
 */
#include "FreedbServerFields.h"

#include "settings/Settings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>

CFreedbServerFields::CFreedbServerFields(const CSettings &settings, QWidget *parent)
    : QWidget(parent)
{
    m_pServer = new QLineEdit(settings.FreedbServer(), this);
    m_pServer->setObjectName(QStringLiteral("server"));
    m_pPort = new QSpinBox(this);
    m_pPort->setObjectName(QStringLiteral("port"));
    // The range must come before the value: a new spin box stops at 99, so a stored port of 8880
    // would be cut to 99.
    m_pPort->setRange(1, 65535);
    m_pPort->setValue(settings.FreedbPort());
    m_pPath = new QLineEdit(settings.FreedbPath(), this);
    m_pPath->setObjectName(QStringLiteral("path"));
    m_pTimeout = new QSpinBox(this);
    m_pTimeout->setObjectName(QStringLiteral("timeout"));
    m_pTimeout->setRange(100, 120000);
    m_pTimeout->setSingleStep(500);
    m_pTimeout->setSuffix(QStringLiteral(" ms"));
    // A stored time-out outside the range is clamped to it: 50 shows as 100, and Store then writes
    // 100.
    m_pTimeout->setValue(settings.FreedbTimeout());
    m_pEmail = new QLineEdit(settings.FreedbEmail(), this);
    m_pEmail->setObjectName(QStringLiteral("email"));
    m_pEmail->setPlaceholderText(QStringLiteral("the address registered with the server"));
    m_pProto = new QComboBox(this);
    m_pProto->setObjectName(QStringLiteral("proto"));
    m_pProto->addItem(QStringLiteral("5 (Latin-1)"), 5);
    m_pProto->addItem(QStringLiteral("6 (UTF-8)"), 6);
    // findData gives -1 for a level that is not offered; qMax turns that into index 0, so level 5
    // shows instead of an empty box, whose data Store would write as 0.
    m_pProto->setCurrentIndex(qMax(0, m_pProto->findData(settings.FreedbProto())));

    auto *form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    form->addRow(QStringLiteral("&Server:"), m_pServer);
    form->addRow(QStringLiteral("P&ort:"), m_pPort);
    form->addRow(QStringLiteral("&Path:"), m_pPath);
    form->addRow(QStringLiteral("&Time-out:"), m_pTimeout);
    form->addRow(QStringLiteral("&E-mail:"), m_pEmail);
    form->addRow(QStringLiteral("P&rotocol level:"), m_pProto);
    setFocusProxy(m_pServer);
}

bool CFreedbServerFields::IsComplete() const
{
    // Blanks around the name are forgiven, one inside is not: " host " passes, "my host" and a
    // text of blanks alone fail.
    const QString server = m_pServer->text().trimmed();
    return !server.isEmpty() && !server.contains(QLatin1Char(' '));
}

bool CFreedbServerFields::Validate()
{
    if (IsComplete())
        return true;
    QMessageBox::warning(this, window()->windowTitle(), QStringLiteral("Please enter the name or address of the server."));
    m_pServer->setFocus();
    return false;
}

void CFreedbServerFields::Store(CSettings &settings) const
{
    // Trimmed in the same way as in IsComplete, so the name stored is the one that was checked.
    settings.SetFreedbServer(m_pServer->text().trimmed());
    settings.SetFreedbPort(m_pPort->value());
    settings.SetFreedbPath(m_pPath->text().trimmed());
    settings.SetFreedbTimeout(m_pTimeout->value());
    settings.SetFreedbEmail(m_pEmail->text().trimmed());
    settings.SetFreedbProto(m_pProto->currentData().toInt());
}
