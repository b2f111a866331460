/*
 * Fits the columns without a stored width to their header and visible contents. Requests gather in
 * ScheduleFit, which runs FitNow once from the event loop; FitNow records in m_fitted what it gave
 * each column. OnSectionResized compares against that record to tell the user's resizing from the
 * fitter's own, and marks a column the user sized as stored, so later fits leave it alone.
 */
#include "ColumnFitter.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>

namespace {

// Rows measured when the view cannot tell which are in it.
constexpr int kMeasuredRows = 60;

} // namespace

CColumnFitter::CColumnFitter(QTableView &list) : QObject(&list), m_list(list)
{
    list.installEventFilter(this);
    QHeaderView *header = list.horizontalHeader();
    connect(header, &QHeaderView::sectionMoved, this, &CColumnFitter::ScheduleFit);
    connect(header, &QHeaderView::sectionResized, this, &CColumnFitter::OnSectionResized);
}

void CColumnFitter::SetStoredColumns(const QVector<bool> &stored)
{
    m_stored = stored;
    // Kept the same length as m_stored, so one range check on a column serves both.
    m_fitted = QVector<int>(stored.size(), -1);
    ScheduleFit();
}

bool CColumnFitter::IsStored(int column) const
{
    return column >= 0 && column < m_stored.size() && m_stored.at(column);
}

void CColumnFitter::OnSectionResized(int column, int /*oldSize*/, int newSize)
{
    // The fill of the last column and the return of one that stops being last are not the user's.
    const QHeaderView *header = m_list.horizontalHeader();
    // Logical column numbers differ from the order on screen once the user moves columns, so the
    // last one is looked up by position.
    const bool filling = header->stretchLastSection() && column == LastShownColumn();
    if (m_bFitting || filling || column < 0 || column >= m_stored.size() || newSize == m_fitted.at(column))
        return;
    m_stored[column] = true;
}

bool CColumnFitter::eventFilter(QObject *watched, QEvent *event)
{
    // Before the list is shown its width says nothing about the window's.
    if (watched == &m_list && event->type() == QEvent::Show)
        ScheduleFit();
    return QObject::eventFilter(watched, event);
}

void CColumnFitter::ScheduleFit()
{
    if (m_bFitPending)
        return;
    m_bFitPending = true;
    // After the view has laid out the new rows.
    QTimer::singleShot(0, this, [this] {
        m_bFitPending = false;
        FitNow();
    });
}

void CColumnFitter::FitNow()
{
    QHeaderView *header = m_list.horizontalHeader();
    // The header may not match the stored columns yet, for instance while they are being rebuilt;
    // fitting then would use wrong indexes.
    if (!m_list.isVisible() || header->count() != m_stored.size())
        return;
    // Resizes made below come back through OnSectionResized and must not count as the user's.
    const QScopedValueRollback fitting(m_bFitting, true);
    header->setStretchLastSection(false);
    // Never below the minimum section size, so the bounds stay in order in a narrow view. In a
    // viewport 900 wide the cap is 300: contents of 420 get 300, while a title of 150 over
    // contents of 120 gets 150.
    const int widest = qMax(header->minimumSectionSize(), m_list.viewport()->width() / 3);
    for (int column = 0; column < m_stored.size(); ++column) {
        if (m_stored.at(column) || header->isSectionHidden(column))
            continue;
        const int width = qBound(header->minimumSectionSize(),
                                 qMax(header->sectionSizeHint(column), ContentWidth(column)), widest);
        header->resizeSection(column, width);
        m_fitted[column] = width;
    }
    const int last = LastShownColumn();
    header->setStretchLastSection(last >= 0 && !m_stored.at(last));
}

int CColumnFitter::ContentWidth(int column) const
{
    const QAbstractItemModel *model = m_list.model();
    const int top = qMax(0, m_list.rowAt(0));
    const int bottom = m_list.rowAt(m_list.viewport()->height() - 1);
    // rowAt gives -1 below the last row, so a list that doesn't fill the view takes the row limit
    // instead; with rows 40 to 65 in view, exactly those are measured.
    const int end = bottom >= top ? bottom + 1 : qMin(model->rowCount(), top + kMeasuredRows);
    int width = 0;
    for (int row = top; row < end; ++row)
        width = qMax(width, m_list.sizeHintForIndex(model->index(row, column)).width());
    return width + (m_list.showGrid() ? 1 : 0);
}

int CColumnFitter::LastShownColumn() const
{
    const QHeaderView *header = m_list.horizontalHeader();
    for (int visual = header->count() - 1; visual >= 0; --visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            return column;
    }
    return -1;
}
