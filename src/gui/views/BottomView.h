#pragma once

#include <QTextBrowser>
#include <QTimer>

class CCollectionDoc;

// The detail pane: the item chosen in the list as the page its stylesheet makes of it. Quick
// selection changes (a key held down in the list) are gathered into one page when the events
// settle; the item asked for last is the one shown.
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

private:
    void ShowItem();
    void ShowPendingItem();

    CCollectionDoc &m_doc;
    QTimer m_showTimer;
    qint32 m_nMusicId = -1;
};
