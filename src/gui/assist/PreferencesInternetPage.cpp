/*
 * Edits the CD lookup server and the proxy, and puts both into use on OK. The constructor loads
 * the proxy into three radio buttons, a host and a port, while CFreedbServerFields looks after the
 * server part. The owning dialog must call Validate first and Store only when that returned true,
 * because Store checks nothing itself.
 */
#include "PreferencesInternetPage.h"

#include "cdlookup/FreedbServerFields.h"
#include "settings/Settings.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

CPreferencesInternetPage::CPreferencesInternetPage(CSettings &settings, QWidget *parent)
    : QWidget(parent)
    , m_settings(settings)
{
    auto *serverGroup = new QGroupBox(QStringLiteral("CDDB server"), this);
    m_pServer = new CFreedbServerFields(settings, serverGroup);
    (new QVBoxLayout(serverGroup))->addWidget(m_pServer);

    auto *proxyGroup = new QGroupBox(QStringLiteral("Proxy for CDDB and MusicBrainz"), this);
    // The three buttons exclude one another because they share proxyGroup as parent.
    m_pNoProxy = new QRadioButton(QStringLiteral("&No proxy"), proxyGroup);
    m_pNoProxy->setObjectName(QStringLiteral("noProxy"));
    m_pEnvironment = new QRadioButton(QStringLiteral("&Use the environment's proxy (http_proxy, https_proxy, no_proxy)"),
                                      proxyGroup);
    m_pEnvironment->setObjectName(QStringLiteral("environmentProxy"));
    m_pManual = new QRadioButton(QStringLiteral("Through this pro&xy:"), proxyGroup);
    m_pManual->setObjectName(QStringLiteral("manualProxy"));
    const CProxySetting proxy = settings.Proxy();
    m_pHost = new QLineEdit(proxy.host, proxyGroup);
    m_pHost->setObjectName(QStringLiteral("proxyHost"));
    m_pPort = new QSpinBox(proxyGroup);
    m_pPort->setObjectName(QStringLiteral("proxyPort"));
    // The range has to be set before the value: a spin box starts with 0 to 99, so a stored 8080
    // would be cut to 99.
    m_pPort->setRange(1, 65535);
    m_pPort->setValue(proxy.port);
    (proxy.mode == CProxySetting::Environment ? m_pEnvironment
     : proxy.mode == CProxySetting::Manual    ? m_pManual
                                              : m_pNoProxy)
        ->setChecked(true);

    auto *manual = new QFormLayout;
    manual->setContentsMargins(20, 0, 0, 0);
    manual->addRow(QStringLiteral("&Host:"), m_pHost);
    manual->addRow(QStringLiteral("Prox&y port:"), m_pPort);
    auto *proxyLayout = new QVBoxLayout(proxyGroup);
    proxyLayout->addWidget(m_pNoProxy);
    proxyLayout->addWidget(m_pEnvironment);
    proxyLayout->addWidget(m_pManual);
    proxyLayout->addLayout(manual);
    for (QRadioButton *button : {m_pNoProxy, m_pEnvironment, m_pManual})
        connect(button, &QRadioButton::toggled, this, &CPreferencesInternetPage::ShowProxyMode);
    // The initial button was checked before the signals were connected, so the fields need this
    // first call to match it.
    ShowProxyMode();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(serverGroup);
    layout->addWidget(proxyGroup);
    layout->addStretch();
}

// Reads the buttons instead of the signal's argument, so it gives the right state whichever button
// was toggled, and from the constructor too.
void CPreferencesInternetPage::ShowProxyMode()
{
    m_pHost->setEnabled(m_pManual->isChecked());
    m_pPort->setEnabled(m_pManual->isChecked());
}

bool CPreferencesInternetPage::Validate()
{
    const QString host = m_pHost->text().trimmed();
    // The host counts only in manual mode. Outer blanks are trimmed and do no harm, but "my proxy"
    // is refused for the blank inside.
    const bool hostOk = !m_pManual->isChecked() || (!host.isEmpty() && !host.contains(QLatin1Char(' ')));
    if (hostOk && m_pServer->IsComplete())
        return true;
    // The page comes forward first, so the field named can take the focus.
    for (QWidget *above = parentWidget(); above; above = above->parentWidget()) {
        // The tab widget keeps its pages in an inner stack, so it is not the direct parent and has
        // to be searched for upwards.
        if (auto *sheet = qobject_cast<QTabWidget *>(above)) {
            sheet->setCurrentWidget(this);
            break;
        }
    }
    // The server fields report their own problem first. If they are in order, only the proxy host
    // can have failed above; with both wrong, the host is reported on the next OK.
    if (!m_pServer->Validate())
        return false;
    QMessageBox::warning(this, window()->windowTitle(), QStringLiteral("Please enter the name or address of the proxy."));
    m_pHost->setFocus();
    return false;
}

void CPreferencesInternetPage::Store()
{
    m_pServer->Store(m_settings);
    CProxySetting proxy;
    proxy.mode = m_pEnvironment->isChecked() ? CProxySetting::Environment
                 : m_pManual->isChecked()    ? CProxySetting::Manual
                                             : CProxySetting::None;
    // Host and port are stored in every mode, so a manual proxy is still filled in after a spell
    // without it.
    proxy.host = m_pHost->text().trimmed();
    proxy.port = m_pPort->value();
    m_settings.SetProxy(proxy);
    Http::SetApplicationProxy(proxy);
}
