#pragma once

#include <QWidget>

class CColorSampleEdit;
class CSettings;
class QCheckBox;
class QLineEdit;
class QPushButton;

// The three pages of the preferences. Each loads its settings when it is made and stores them
// only when the dialog ends with OK.

class CPreferencesGeneralPage final : public QWidget
{
    Q_OBJECT

public:
    explicit CPreferencesGeneralPage(CSettings &settings, QWidget *parent = nullptr);
    void Store();
    QWidget *FirstField() const;

private:
    CSettings &m_settings;
    QCheckBox *m_pGridlines = nullptr;
    QCheckBox *m_pFullRow = nullptr;
    QCheckBox *m_pHotTrack = nullptr;
};

class CPreferencesColorPage final : public QWidget
{
    Q_OBJECT

public:
    explicit CPreferencesColorPage(CSettings &settings, QWidget *parent = nullptr);
    void Store();

private:
    void OnBackground();
    void OnText();

    CSettings &m_settings;
    CColorSampleEdit *m_pSample = nullptr;
};

class CPreferencesTemplatesPage final : public QWidget
{
    Q_OBJECT

public:
    explicit CPreferencesTemplatesPage(CSettings &settings, QWidget *parent = nullptr);
    void Store();

private:
    void OnBrowse();

    CSettings &m_settings;
    QLineEdit *m_pPath = nullptr;
};
