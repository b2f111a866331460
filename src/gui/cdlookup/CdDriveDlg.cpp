/*
 * Lets the user pick the drive, or a disc image in its place, that a lookup will read. Drives and
 * images share one combo box, so accept treats them alike and takes the current text. Callers run
 * the dialog and read ChosenDrive after it was accepted; the choice to remember the drive goes
 * straight into the settings.
 */
#include "CdDriveDlg.h"

#include "FreedbServerDlg.h"
#include "editor/EditorWidgets.h"
#include "settings/Settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CCdDriveDlg::CCdDriveDlg(const QStringList &drives, CSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("CD-ROM drive"));
    setFont(QFont(QStringLiteral("Tahoma"), 8));

    auto *group = new QGroupBox(QStringLiteral("&Select CD-ROM drive"), this);
    auto *text = new QLabel(QStringLiteral(
        "To retrieve the information from the freeDB database, select the CD-ROM drive in which the CD is "
        "inserted. To always use the same drive, check the box below and the selected drive will be "
        "remembered."), group);
    text->setWordWrap(true);
    auto *none = new QLabel(QStringLiteral("No available CD-ROM."), group);
    none->setObjectName(QStringLiteral("noDrive"));
    // Shown only when the list came in empty. It is not updated later, so it stays visible after a
    // disc image has been added.
    none->setVisible(drives.isEmpty());
    auto *label = new QLabel(QStringLiteral("C&D-ROM drive:"), group);
    m_pDrives = new QComboBox(group);
    m_pDrives->setObjectName(QStringLiteral("drives"));
    m_pDrives->addItems(drives);
    // The label's Alt+D moves the focus to the combo box.
    label->setBuddy(m_pDrives);
    m_pAlways = new QCheckBox(QStringLiteral("&Always use this CD-ROM drive"), group);
    m_pAlways->setObjectName(QStringLiteral("always"));
    m_pAlways->setChecked(true);

    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(text);
    groupLayout->addWidget(none);
    groupLayout->addWidget(label);
    groupLayout->addWidget(m_pDrives);
    groupLayout->addWidget(m_pAlways);

    auto *buttons = new QDialogButtonBox(this);
    m_pOk = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    m_pOk->setDefault(true);
    // Without an entry there is nothing to accept; OnDiscImage enables the button once it has
    // added one.
    m_pOk->setEnabled(!drives.isEmpty());
    buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    QPushButton *server = buttons->addButton(QStringLiteral("&Server..."), QDialogButtonBox::ActionRole);
    server->setObjectName(QStringLiteral("server"));
    // Dialog buttons are auto-default unless told otherwise, and Enter would press this one when
    // focused. Switched off, Enter still goes to OK.
    server->setAutoDefault(false);
    QPushButton *image = buttons->addButton(QStringLiteral("Disc &Image..."), QDialogButtonBox::ActionRole);
    image->setObjectName(QStringLiteral("discImage"));
    image->setAutoDefault(false);
    // Buttons with the action role raise neither accepted nor rejected, so they need their own
    // connections and leave the dialog open.
    connect(image, &QPushButton::clicked, this, &CCdDriveDlg::OnDiscImage);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(server, &QPushButton::clicked, this, &CCdDriveDlg::OnServerSettings);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
}

// The text is kept before the dialog ends, so ChosenDrive is filled once exec returns; after
// Cancel it is still empty. Clearing the box also forgets a drive remembered earlier.
void CCdDriveDlg::accept()
{
    m_strDrive = m_pDrives->currentText();
    if (m_pAlways->isChecked())
        m_settings.SetFreedbDrive(m_strDrive);
    else
        m_settings.RemoveFreedbDrive();
    QDialog::accept();
}

void CCdDriveDlg::OnDiscImage()
{
    // An empty path means no file was chosen, and the list and the OK button stay as they are.
    const QString image = EditorWidgets::ChooseExistingFile(this, QStringLiteral("Disc images (*.cue, *.toc)|*.cue;*.toc||"));
    if (image.isEmpty())
        return;
    // Choosing the same image twice selects the existing entry. With two drives listed, a new
    // image is added at index 2, and the search below finds it there.
    if (m_pDrives->findText(image) < 0)
        m_pDrives->addItem(image);
    m_pDrives->setCurrentIndex(m_pDrives->findText(image));
    m_pOk->setEnabled(true);
    // With the focus on OK, Enter accepts the image at once.
    m_pOk->setFocus();
}

void CCdDriveDlg::OnServerSettings()
{
    CFreedbServerDlg dialog(m_settings, this);
    dialog.exec();
}
