#pragma once

#include "stats/ChartGroups.h"

#include <QWidget>

class QChartView;
class QPushButton;
class QTableWidget;

// What one chart of the statistics shows.
struct ChartSpec
{
    enum Kind { Bars, Pie, BarsWithLine };
    const char *tab;   // the tab's text: "&Genre"
    const char *title; // the chart's title: "Posts by genre"
    GroupDimension dimension;
    Kind kind;
    ChartGroups::Measure measure; // the bars' or slices' figure; BarsWithLine draws the money paid as the line
    bool inKeyOrder;              // every group in time order (decades, years) instead of the largest ones
};

// One chart with its table of the same numbers beside it, and the exports of both. A click on a
// bar or slice, or Enter or a double click on a table row, asks for the list to show that group.
class CStatChartPage final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kLargestGroups = 15;

    CStatChartPage(const ChartSpec &spec, QWidget *parent = nullptr);

    // The groups of the spec's dimension in the current scope.
    void SetGroups(const QVector<StatGroup> &groups);
    const QVector<StatGroup> &ShownGroups() const { return m_groups; }
    QChartView &ChartView() { return *m_pView; }
    QTableWidget &Table() { return *m_pTable; }

    void OnExportChart();
    void OnExportTable();

Q_SIGNALS:
    void groupChosen(const GroupCondition &condition);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FillTable();
    // The chart is drawn when it is first seen after a change: a window with many tabs is ready
    // without drawing the hidden ones.
    void BuildChart();
    void ChooseGroup(int index);
    QStringList TableHeader() const;

    ChartSpec m_spec;
    QVector<StatGroup> m_groups;
    bool m_bChartStale = true;
    QChartView *m_pView;
    QTableWidget *m_pTable;
};
