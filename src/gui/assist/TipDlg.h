#pragma once

#include <QDialog>
#include <QStringList>

class CSettings;
class QComboBox;
class QLabel;
class QPushButton;

// The tip of the day: one hint at a time, the next one on request, and whether the dialog is
// offered at start-up. Each showing continues after the tip shown last ("LastTip").
class CTipDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CTipDlg(CSettings &settings, QWidget *parent = nullptr);

    // At start-up: runs the dialog unless the user chose never to see it ("DisableTips").
    static void OfferAtStartup(CSettings &settings);

    static QStringList Tips();
    int CurrentTip() const { return m_nCurrentTip; }

    // Stores the start-up choice and the current tip whichever way the dialog closes.
    void done(int result) override;

private:
    void OnNextTip();

    CSettings &m_settings;
    QStringList m_tips;
    int m_nCurrentTip = -1;
    QLabel *m_pTipText = nullptr;
    QComboBox *m_pStartup = nullptr;
    QPushButton *m_pNextTip = nullptr;
    QPushButton *m_pClose = nullptr;
};
