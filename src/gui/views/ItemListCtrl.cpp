#include "ItemListCtrl.h"

#include "SortHeaderCtrl.h"
#include "support/KeyboardContextMenu.h"

#include <QContextMenuEvent>
#include <QFont>
#include <QMouseEvent>
#include <QStyledItemDelegate>

namespace {

// Underlines the row under the mouse while hot tracking is on.
class CHotTrackDelegate final : public QStyledItemDelegate
{
public:
    explicit CHotTrackDelegate(CItemListCtrl *list)
        : QStyledItemDelegate(list), m_pList(list)
    {
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.row() == m_pList->HotRow())
            option->font.setUnderline(true);
    }

private:
    CItemListCtrl *m_pList;
};

} // namespace

CItemListCtrl::CItemListCtrl(QWidget *parent)
    : QTableView(parent), m_header(new CSortHeaderCtrl(this))
{
    setHorizontalHeader(m_header);
    // The view takes its own sorting state (off) into a new header, hiding the arrow.
    m_header->setSortIndicatorShown(true);
    setItemDelegate(new CHotTrackDelegate(this));
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    // Fixed row heights keep scrolling through 100,000 rows instant.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    m_header->setContextMenuPolicy(Qt::DefaultContextMenu);
    connect(m_header, &QHeaderView::sectionClicked, this, [this](int column) {
        if (column != -1)
            Q_EMIT sortColumnRequested(column);
    });
    m_header->installEventFilter(this);
    setMouseTracking(true);
    EnableKeyboardContextMenu(*this);
    ApplyListStyles(true, true, true);
}

void CItemListCtrl::ApplyListStyles(bool gridLines, bool fullRowSelect, bool hotTrack)
{
    setShowGrid(gridLines);
    setSelectionBehavior(fullRowSelect ? QAbstractItemView::SelectRows
                                       : QAbstractItemView::SelectItems);
    m_bHotTrack = hotTrack;
    if (!hotTrack)
        SetHotRow(-1);
    viewport()->setCursor(hotTrack ? Qt::PointingHandCursor : Qt::ArrowCursor);
    viewport()->update();
}

void CItemListCtrl::SetHotRow(int row)
{
    if (row == m_nHotRow)
        return;
    m_nHotRow = row;
    viewport()->update();
}

void CItemListCtrl::mousePressEvent(QMouseEvent *event)
{
    m_bSelectionChanged = false;
    QTableView::mousePressEvent(event);
    // A click on the row already selected shows it again; any other change has told already.
    if (!m_bSelectionChanged && indexAt(event->position().toPoint()).isValid()
        && (event->button() == Qt::LeftButton || event->button() == Qt::RightButton))
        Q_EMIT selChanged();
}

void CItemListCtrl::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    QTableView::selectionChanged(selected, deselected);
    // Every way the selection moves (clicks, drags, every key, type-ahead) tells the detail pane,
    // so it always shows the row that Edit, Delete and Print act on.
    m_bSelectionChanged = true;
    Q_EMIT selChanged();
}

void CItemListCtrl::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    // Ctrl+arrows move the current row alone; the pane follows it too.
    if (current.row() != previous.row())
        Q_EMIT selChanged();
}

QModelIndex CItemListCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    // Home and End go to the first and the last row, not to the ends of the current row.
    if (action == MoveHome || action == MoveEnd)
        modifiers |= Qt::ControlModifier;
    return QTableView::moveCursor(action, modifiers);
}

void CItemListCtrl::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT editItemRequested();
}

void CItemListCtrl::mouseMoveEvent(QMouseEvent *event)
{
    QTableView::mouseMoveEvent(event);
    if (m_bHotTrack)
        SetHotRow(indexAt(event->position().toPoint()).row());
}

void CItemListCtrl::leaveEvent(QEvent *event)
{
    SetHotRow(-1);
    QTableView::leaveEvent(event);
}

void CItemListCtrl::contextMenuEvent(QContextMenuEvent *event)
{
    Q_EMIT contextMenuRequested(event->globalPos(), false);
    event->accept();
}

bool CItemListCtrl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_header && event->type() == QEvent::ContextMenu) {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        m_ptHeader = menuEvent->pos();
        Q_EMIT contextMenuRequested(menuEvent->globalPos(), true);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}
