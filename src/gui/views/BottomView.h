#pragma once

#include <QWidget>

class QLabel;

// The detail pane: shows the item chosen in the list. For now a plain placeholder that
// remembers the item.
class CBottomView : public QWidget
{
    Q_OBJECT

public:
    explicit CBottomView(QWidget *parent = nullptr);

    // The item shown, −1 for none.
    qint32 CurrentItem() const { return m_nMusicId; }

public Q_SLOTS:
    // −1 shows a blank page.
    virtual void OnSelChanged(qint32 musicId);

private:
    QLabel *m_pLabel;
    qint32 m_nMusicId = -1;
};
