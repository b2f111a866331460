/*
 * Gathers four settings pages in a tab widget and saves them together. The pages fill themselves
 * from the shared CSettings when constructed, and nothing is written back until accept has the
 * Internet page's consent.
 */
#include "PreferencesDlg.h"

#include "PreferencesInternetPage.h"
#include "PreferencesPages.h"
#include "settings/Settings.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

CPreferencesDlg::CPreferencesDlg(CSettings &settings, QWidget *parent)
    : QDialog(parent)
    , m_settings(settings)
{
    setWindowTitle(QStringLiteral("Preferences"));

    m_pSheet = new QTabWidget(this);
    m_pGeneral = new CPreferencesGeneralPage(settings, m_pSheet);
    m_pColors = new CPreferencesColorPage(settings, m_pSheet);
    m_pTemplates = new CPreferencesTemplatesPage(settings, m_pSheet);
    m_pSheet->addTab(m_pGeneral, QStringLiteral("&General"));
    m_pSheet->addTab(m_pColors, QStringLiteral("&Colors"));
    m_pSheet->addTab(m_pTemplates, QStringLiteral("Te&mplates"));
    m_pInternet = new CPreferencesInternetPage(settings, m_pSheet);
    m_pSheet->addTab(m_pInternet, QStringLiteral("&Internet"));
    m_pSheet->setCurrentIndex(0);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // accept is virtual, so this connection runs the override below and not only the base version.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pSheet);
    layout->addWidget(buttons);
    m_pSheet->setMinimumWidth(420);
    // Ties the dialog to its layout's size hint, so the user cannot resize it; the minimum width
    // above is what widens it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Named beforehand: a window the window system activates without a focus widget gives the
    // focus to the tab bar, the first control of its chain.
    m_pGeneral->FirstField()->setFocus(Qt::OtherFocusReason);
}

void CPreferencesDlg::accept()
{
    // Checked before the first Store, so a refused page leaves the settings of all four untouched
    // and the dialog open.
    if (!m_pInternet->Validate())
        return;
    m_pGeneral->Store();
    m_pColors->Store();
    m_pTemplates->Store();
    m_pInternet->Store();
    // Comes after the last Store so that it covers the values of every page.
    m_settings.Sync();
    QDialog::accept();
}
