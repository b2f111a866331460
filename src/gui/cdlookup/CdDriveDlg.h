#pragma once

#include <QDialog>
#include <QStringList>

class CSettings;
class QCheckBox;
class QComboBox;
class QPushButton;

// "CD-ROM drive": which drive the lookup reads, optionally remembered as "freedbdrive"; "Disc
// Image..." adds a .cue or .toc file to read instead. Without drives the dialog says so, and OK
// waits for a disc image. Also the way to the server settings.
class CCdDriveDlg final : public QDialog
{
    Q_OBJECT

public:
    CCdDriveDlg(const QStringList &drives, CSettings &settings, QWidget *parent = nullptr);

    QString ChosenDrive() const { return m_strDrive; }

    void accept() override;

private:
    void OnServerSettings();
    void OnDiscImage();

    CSettings &m_settings;
    QComboBox *m_pDrives = nullptr;
    QCheckBox *m_pAlways = nullptr;
    QPushButton *m_pOk = nullptr;
    QString m_strDrive;
};
