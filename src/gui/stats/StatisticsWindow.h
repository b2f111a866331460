#pragma once

#include "storage/ItemFilter.h"

#include <QVector>
#include <QWidget>
#include <functional>

class CCollectionDoc;
class CStatChartPage;
class QLabel;
class QTabWidget;
class QTimer;

// View > Statistics: the figures of the posts the item list shows (its folder or search, in the
// recycle bin or outside it): the totals and one chart per grouping, each with its table.
class CStatisticsWindow final : public QWidget
{
    Q_OBJECT

public:
    // caption gives the text that names the list's folder.
    CStatisticsWindow(CCollectionDoc &doc, std::function<QString()> caption, QWidget *parent = nullptr);

    // The catalog or the scope changed: the figures are read again once the notifications of
    // the change are over (a change may send several), while the window is shown.
    void OnRefresh();
    // Reads the figures of the document's scope now.
    void ShowScope();
    QString ScopeText() const;
    // The totals' texts by name ("Posts", "Total value", ...), as shown.
    QString TotalText(const QString &name) const;
    CStatChartPage &Page(int index) const { return *m_pages.at(index); }
    QTabWidget &Tabs() const { return *m_pTabs; }

Q_SIGNALS:
    // A bar, slice or table row was chosen: the list is to show the scope narrowed to it.
    void filterChosen(const ItemFilter &filter);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void ShowTotals(const QVector<QPair<QString, QString>> &lines);

    CCollectionDoc &m_doc;
    std::function<QString()> m_caption;
    QTimer *m_pRefresh;
    QLabel *m_pScope;
    QVector<QLabel *> m_totals;
    QTabWidget *m_pTabs;
    QVector<CStatChartPage *> m_pages;
};
