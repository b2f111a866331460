#pragma once

#include <QTableView>

class CSortHeaderCtrl;

// The report-style list of items: applies the "General" list styles, and turns mouse and
// keyboard events into notifications for the view that owns it. Holds no catalog logic.
class CItemListCtrl final : public QTableView
{
    Q_OBJECT

public:
    explicit CItemListCtrl(QWidget *parent = nullptr);

    CSortHeaderCtrl &Header() { return *m_header; }
    // Re-reads "ShowGridlines", "FullrowSelect" and "HotTrack".
    void ApplyListStyles(bool gridLines, bool fullRowSelect, bool hotTrack);
    int HotRow() const { return m_nHotRow; }

    // Where a context menu was last asked for over the header, in header coordinates.
    QPoint m_ptHeader;

Q_SIGNALS:
    void selChanged();
    void editItemRequested();
    void sortColumnRequested(int column);
    void contextMenuRequested(const QPoint &globalPos, bool inHeader);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SetHotRow(int row);

    CSortHeaderCtrl *m_header;
    bool m_bHotTrack = true;
    int m_nHotRow = -1;
    bool m_bSelectionChanged = false;
};
