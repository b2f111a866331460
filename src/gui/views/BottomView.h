#pragma once

#include "output/PageRenderer.h"

#include <QTextBrowser>
#include <QTimer>

class CCollectionDoc;

// The detail pane: the item chosen in the list as the page its stylesheet makes of it. Quick
// selection changes (a key held down in the list) are gathered into one page when the events
// settle; the item asked for last is the one shown. The template runs off the window's thread
// and within limits, so a slow or hostile one leaves the window working.
class CBottomView final : public QTextBrowser
{
    Q_OBJECT

public:
    explicit CBottomView(CCollectionDoc &doc, QWidget *parent = nullptr);

    // The item asked for last, −1 for none.
    qint32 CurrentItem() const { return m_nMusicId; }

public Q_SLOTS:
    // −1 shows a blank page.
    void OnSelChanged(qint32 musicId);
    // Print Current Post and Print Preview Current Post: the page on display, blank or not.
    void OnPrintItem();
    void OnPreviewItem();
    // Preferences may have chosen another template: the item on display is shown anew with it.
    void OnSettingsChanged();

private:
    void ShowItem();
    void ShowPage(const XslResult &page);
    // Shows the item asked for last and waits for its page (before printing it).
    void ShowPendingItem();

    CCollectionDoc &m_doc;
    QTimer m_showTimer;
    CPageRenderer m_renderer;
    qint32 m_nMusicId = -1;
};
