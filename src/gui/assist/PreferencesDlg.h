#pragma once

#include <QDialog>

class CPreferencesColorPage;
class CPreferencesGeneralPage;
class CPreferencesInternetPage;
class CPreferencesTemplatesPage;
class CSettings;
class QTabWidget;

// The preferences: list styles, folder tree colours, the detail view's template and the
// Internet settings. OK stores every page; Cancel stores nothing. The caller tells the views to re-read on OK.
class CPreferencesDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CPreferencesDlg(CSettings &settings, QWidget *parent = nullptr);

    void accept() override;

private:
    CSettings &m_settings;
    QTabWidget *m_pSheet = nullptr;
    CPreferencesGeneralPage *m_pGeneral = nullptr;
    CPreferencesColorPage *m_pColors = nullptr;
    CPreferencesTemplatesPage *m_pTemplates = nullptr;
    CPreferencesInternetPage *m_pInternet = nullptr;
};
