#pragma once

#include <QWidget>

class CSettings;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The CDDB server's settings as a form: host, port, CGI path, time-out, the e-mail address that
// today's servers require as the user, and the protocol level. Shown by the drive chooser's
// "Server..." and on the Internet page of the preferences.
class CFreedbServerFields final : public QWidget
{
    Q_OBJECT

public:
    explicit CFreedbServerFields(const CSettings &settings, QWidget *parent = nullptr);

    // False, with the reason shown over the form and the focus in the field, when the fields
    // cannot be stored.
    bool Validate();
    bool IsComplete() const;
    void Store(CSettings &settings) const;

private:
    QLineEdit *m_pServer = nullptr;
    QSpinBox *m_pPort = nullptr;
    QLineEdit *m_pPath = nullptr;
    QSpinBox *m_pTimeout = nullptr;
    QLineEdit *m_pEmail = nullptr;
    QComboBox *m_pProto = nullptr;
};
