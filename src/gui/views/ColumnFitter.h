#pragma once

#include <QObject>
#include <QVector>

class QTableView;

// Sizes the list's columns that have no width of their own to their contents (between the
// header's title and a third of the view), and lets the last one fill the rest unless its width
// is its own. Only the rows in view are measured, so a long list costs no more than a short one.
// A column the user sizes keeps that width from then on.
class CColumnFitter final : public QObject
{
    Q_OBJECT

public:
    explicit CColumnFitter(QTableView &list);

    // After the columns were built: which of them (logical index) have a width of their own.
    void SetStoredColumns(const QVector<bool> &stored);
    // Whether the column's width is its own: stored before, or sized by the user since.
    bool IsStored(int column) const;
    // Sizes the other columns to the rows in view, once the view has laid them out.
    void ScheduleFit();
    // The same at once, for a list on screen.
    void FitNow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void OnSectionResized(int column, int oldSize, int newSize);
    int ContentWidth(int column) const;
    int LastShownColumn() const;

    QTableView &m_list;
    QVector<bool> m_stored;
    QVector<int> m_fitted; // the width each fitted column was given, -1 for none
    bool m_bFitPending = false;
    bool m_bFitting = false;
};
