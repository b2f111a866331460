#pragma once

#include <QDialog>
#include <QStringList>

class CSettings;
class QCheckBox;
class QComboBox;

// "CD-ROM drive": which drive the lookup reads, optionally remembered as "freedbdrive". Also the
// way to the server settings.
class CCdDriveDlg final : public QDialog
{
    Q_OBJECT

public:
    CCdDriveDlg(const QStringList &drives, CSettings &settings, QWidget *parent = nullptr);

    QString ChosenDrive() const { return m_strDrive; }

    void accept() override;

private:
    void OnServerSettings();

    CSettings &m_settings;
    QComboBox *m_pDrives = nullptr;
    QCheckBox *m_pAlways = nullptr;
    QString m_strDrive;
};
