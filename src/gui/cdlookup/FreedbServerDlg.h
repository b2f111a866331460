#pragma once

#include <QDialog>

class CSettings;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The CDDB server the lookup asks: host, port, CGI path, time-out, the e-mail address that
// today's servers require as the user, and the protocol level.
class CFreedbServerDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CFreedbServerDlg(CSettings &settings, QWidget *parent = nullptr);

    void accept() override;

private:
    CSettings &m_settings;
    QLineEdit *m_pServer = nullptr;
    QSpinBox *m_pPort = nullptr;
    QLineEdit *m_pPath = nullptr;
    QSpinBox *m_pTimeout = nullptr;
    QLineEdit *m_pEmail = nullptr;
    QComboBox *m_pProto = nullptr;
};
