#pragma once

#include <QDialog>

class CFreedbServerFields;
class CSettings;

// The CDDB server the lookup asks (see CFreedbServerFields), from the drive chooser.
class CFreedbServerDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CFreedbServerDlg(CSettings &settings, QWidget *parent = nullptr);

    void accept() override;

private:
    CSettings &m_settings;
    CFreedbServerFields *m_pFields = nullptr;
};
