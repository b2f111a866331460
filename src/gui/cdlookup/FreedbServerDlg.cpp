/*
 * Puts the server form in a window with OK and Cancel. The form copies the settings when it is
 * built, and they are written back when OK passes the form's check, so Cancel leaves them as they
 * were.
 */
#include "FreedbServerDlg.h"

#include "FreedbServerFields.h"
#include "settings/Settings.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

CFreedbServerDlg::CFreedbServerDlg(CSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("FreeDB server"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));
    m_pFields = new CFreedbServerFields(settings, this);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    // QDialog::accept is virtual, so this connection still runs the override below.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pFields);
    layout->addWidget(buttons);
}

void CFreedbServerDlg::accept()
{
    if (!m_pFields->Validate())
        return;
    // Stored before the base accept, so a caller that sees Accepted already finds the new values.
    m_pFields->Store(m_settings);
    QDialog::accept();
}
