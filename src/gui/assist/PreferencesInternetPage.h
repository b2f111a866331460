#pragma once

#include <QWidget>

class CFreedbServerFields;
class CSettings;
class QLineEdit;
class QRadioButton;
class QSpinBox;

// Preferences, Internet: the CDDB server and the proxy that CDDB and MusicBrainz requests go
// through (none, the environment's http_proxy / https_proxy / no_proxy, or one host and port).
// Reachable without a CD drive.
class CPreferencesInternetPage final : public QWidget
{
    Q_OBJECT

public:
    explicit CPreferencesInternetPage(CSettings &settings, QWidget *parent = nullptr);

    // False, with the reason shown and the focus in the field, when the page cannot be stored.
    bool Validate();
    // Stores the page; the proxy holds for the requests from now on.
    void Store();

private:
    void ShowProxyMode();

    CSettings &m_settings;
    CFreedbServerFields *m_pServer = nullptr;
    QRadioButton *m_pNoProxy = nullptr;
    QRadioButton *m_pEnvironment = nullptr;
    QRadioButton *m_pManual = nullptr;
    QLineEdit *m_pHost = nullptr;
    QSpinBox *m_pPort = nullptr;
};
