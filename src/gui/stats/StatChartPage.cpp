/*
 * Shows one set of statistic groups as a chart and as a table, and exports either. SetGroups picks
 * and orders the groups into m_groups, fills the table at once and marks the chart stale; the
 * chart is built right away if the page is visible, otherwise when it is shown or exported. Table
 * rows, pie slices and bars are each mapped back to an index in m_groups, and ChooseGroup turns
 * that index into the condition it emits. The order of m_groups must therefore stay the same until
 * the next SetGroups.
 */
#include "stats/StatChartPage.h"

#include "csv/CsvTable.h"
#include "support/FileOpenDialog.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHorizontalBarSeries>
#include <QLineSeries>
#include <QMessageBox>
#include <QPainter>
#include <QPieSeries>
#include <QPushButton>
#include <QSaveFile>
#include <QSplitter>
#include <QSvgGenerator>
#include <QTableWidget>
#include <QValueAxis>
#include <QVBoxLayout>

namespace {

// The order must match TableHeader and the cells listed in FillTable, which are filled by
// position.
enum Column { ColumnName, ColumnPosts, ColumnValue, ColumnPaid };

// Values are kept in cents and charted in whole units, so 1250 cents become 12.5; posts are
// charted as they are.
double Measured(const StatGroup &group, ChartGroups::Measure measure)
{
    return measure == ChartGroups::Measure::Value ? double(group.valueCents) / 100.0 : double(group.posts);
}

QString MeasureName(ChartGroups::Measure measure)
{
    return measure == ChartGroups::Measure::Value ? QStringLiteral("Total value") : QStringLiteral("Posts");
}

// Leaves five percent of room above the tallest figure: a maximum of 200 gives an axis up to 210.
// If no figure is above zero the axis runs from 0 to 1, as a range of 0 to 0 would have no extent.
// The axis must be added to the chart here before a series can be attached to it.
QValueAxis *AddValueAxis(QChart *chart, const QString &title, Qt::Alignment side, double maximum)
{
    auto *axis = new QValueAxis(chart);
    axis->setTitleText(title);
    axis->setRange(0, maximum > 0 ? maximum * 1.05 : 1);
    axis->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axis, side);
    return axis;
}

} // namespace

CStatChartPage::CStatChartPage(const ChartSpec &spec, QWidget *parent)
    : QWidget(parent), m_spec(spec), m_pView(new QChartView(this)), m_pTable(new QTableWidget(this))
{
    m_pView->setRenderHint(QPainter::Antialiasing);
    m_pView->setMinimumSize(360, 280);
    m_pView->setAccessibleName(QLatin1String(spec.title));
    m_pTable->setObjectName(QStringLiteral("figuresTable"));
    m_pTable->setAccessibleName(QStringLiteral("%1, the numbers").arg(QLatin1String(spec.title)));
    m_pTable->setColumnCount(4);
    m_pTable->setHorizontalHeaderLabels(TableHeader());
    m_pTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_pTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pTable->verticalHeader()->hide();
    m_pTable->horizontalHeader()->setSectionResizeMode(ColumnName, QHeaderView::Stretch);
    // The table is never sorted by the user, so a row number is also the index in m_groups.
    // itemActivated covers Enter as well as the mouse.
    connect(m_pTable, &QTableWidget::itemActivated, this, [this](QTableWidgetItem *item) { ChooseGroup(item->row()); });

    auto *exportChart = new QPushButton(tr("Export C&hart..."), this);
    exportChart->setObjectName(QStringLiteral("exportChartButton"));
    auto *exportTable = new QPushButton(tr("Export &Table..."), this);
    exportTable->setObjectName(QStringLiteral("exportTableButton"));
    connect(exportChart, &QPushButton::clicked, this, &CStatChartPage::OnExportChart);
    connect(exportTable, &QPushButton::clicked, this, &CStatChartPage::OnExportTable);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(m_pView);
    splitter->addWidget(m_pTable);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    // The sizes give the split at the start; the stretch factors share out later resizing, three
    // parts to the chart and one to the table.
    splitter->setSizes({600, 300});
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exportChart);
    buttons->addWidget(exportTable);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
}

QStringList CStatChartPage::TableHeader() const
{
    return {QLatin1String(ItemGroups::Info(m_spec.dimension).title), QStringLiteral("Posts"), QStringLiteral("Total value"),
            QStringLiteral("Total paid")};
}

// Pages in key order keep the groups in time order, the others keep the largest by the page's
// measure, up to kLargestGroups. The stale flag is set before the visibility test, so a hidden
// page still knows in showEvent that it has to draw.
void CStatChartPage::SetGroups(const QVector<StatGroup> &groups)
{
    m_groups = m_spec.inKeyOrder ? ChartGroups::InKeyOrder(groups)
                                 : ChartGroups::Largest(groups, kLargestGroups, m_spec.measure);
    FillTable();
    m_bChartStale = true;
    if (isVisible())
        BuildChart();
}

void CStatChartPage::FillTable()
{
    // Drops surplus rows when there are fewer groups than before. In the rows that stay, setItem
    // deletes the old item and takes ownership of the new one.
    m_pTable->setRowCount(int(m_groups.size()));
    for (int row = 0; row < m_groups.size(); ++row) {
        const StatGroup &group = m_groups.at(row);
        const QStringList cells = {group.name, QString::number(group.posts), CollectionStats::MoneyText(group.valueCents),
                                   CollectionStats::MoneyText(group.paidCents)};
        for (int column = 0; column < cells.size(); ++column) {
            auto *item = new QTableWidgetItem(cells.at(column));
            if (column != ColumnName)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_pTable->setItem(row, column, item);
        }
    }
    m_pTable->resizeColumnsToContents();
}

void CStatChartPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_bChartStale)
        BuildChart();
}

// Makes a new chart from m_groups each time instead of updating the old one, so axes, series and
// click handlers never carry over from earlier groups.
void CStatChartPage::BuildChart()
{
    m_bChartStale = false;
    auto *chart = new QChart;
    chart->setTitle(QLatin1String(m_spec.title));
    chart->setAnimationOptions(QChart::NoAnimation);
    if (m_spec.kind == ChartSpec::Pie) {
        auto *pie = new QPieSeries(chart);
        for (const StatGroup &group : std::as_const(m_groups))
            pie->append(QStringLiteral("%1 (%2)").arg(group.name).arg(group.posts), Measured(group, m_spec.measure));
        pie->setLabelsVisible(m_groups.size() <= 6); // more would overlap; the legend names them all
        // Slices were appended in group order, so a slice's position is its group's index.
        connect(pie, &QPieSeries::clicked, this, [this, pie](QPieSlice *slice) { ChooseGroup(int(pie->slices().indexOf(slice))); });
        chart->addSeries(pie);
        chart->legend()->setAlignment(Qt::AlignRight);
    } else {
        // Names read across, the largest on top (the axis starts at the bottom, so they go in
        // from the last); years and decades run from left to right.
        const bool across = m_spec.kind == ChartSpec::Bars && !m_spec.inKeyOrder;
        // Held by value in groupAt, which the click handler copies and uses long after this
        // function has returned.
        const int count = int(m_groups.size());
        // Converts a bar's position to a group index, and serves both drawing and clicks so that
        // they cannot disagree. With three groups drawn across, bar 0 at the bottom is group 2 and
        // bar 2 at the top is group 0; drawn upright, the numbers are equal.
        const auto groupAt = [across, count](int bar) { return across ? count - 1 - bar : bar; };
        auto *set = new QBarSet(MeasureName(m_spec.measure));
        QStringList names;
        double maximum = 0;
        for (int bar = 0; bar < count; ++bar) {
            const StatGroup &group = m_groups.at(groupAt(bar));
            *set << Measured(group, m_spec.measure);
            names << group.name;
            maximum = qMax(maximum, Measured(group, m_spec.measure));
        }
        // The cast gives both branches of the conditional a common type. From here on the two
        // directions differ only in the sides their axes take.
        QAbstractBarSeries *bars = across ? static_cast<QAbstractBarSeries *>(new QHorizontalBarSeries(chart))
                                          : new QBarSeries(chart);
        bars->append(set);
        connect(bars, &QAbstractBarSeries::clicked, this, [this, groupAt](int bar, QBarSet *) { ChooseGroup(groupAt(bar)); });
        // The series has to be in the chart before attachAxis, which fails for a series that
        // belongs to no chart.
        chart->addSeries(bars);
        auto *categories = new QBarCategoryAxis(chart);
        categories->append(names);
        categories->setTruncateLabels(false); // a name cut to "..." says nothing
        chart->addAxis(categories, across ? Qt::AlignLeft : Qt::AlignBottom);
        bars->attachAxis(categories);
        bars->attachAxis(AddValueAxis(chart, MeasureName(m_spec.measure), across ? Qt::AlignBottom : Qt::AlignLeft, maximum));
        if (m_spec.kind == ChartSpec::BarsWithLine) {
            auto *paid = new QLineSeries(chart);
            paid->setName(QStringLiteral("Money spent"));
            double most = 0;
            for (int i = 0; i < m_groups.size(); ++i) {
                // Category i is centred at x = i, so each point lies over its own bar. This holds
                // because BarsWithLine is never drawn across, which keeps the bars in group order.
                paid->append(i, double(m_groups.at(i).paidCents) / 100.0);
                most = qMax(most, double(m_groups.at(i).paidCents) / 100.0);
            }
            chart->addSeries(paid);
            paid->attachAxis(categories);
            // The money gets its own axis on the right, scaled to its own maximum, since the bars
            // may count posts and a shared scale would flatten one of the two.
            paid->attachAxis(AddValueAxis(chart, QStringLiteral("Money spent"), Qt::AlignRight, most));
        } else {
            // A single set of bars needs no legend, as the value axis already carries the
            // measure's name.
            chart->legend()->hide();
        }
    }
    // setChart gives the previous chart back to the caller, so it must be fetched first and
    // deleted afterwards, or each rebuild would leak one.
    QChart *old = m_pView->chart();
    m_pView->setChart(chart);
    delete old;
}

void CStatChartPage::ChooseGroup(int index)
{
    // The lower bound also catches the -1 that indexOf returns for a slice it does not find.
    if (index >= 0 && index < m_groups.size())
        Q_EMIT groupChosen(ChartGroups::ConditionFor(m_spec.dimension, m_groups, index));
}

void CStatChartPage::OnExportChart()
{
    // A page that has not been shown since the last SetGroups still holds an outdated or empty
    // chart.
    if (m_bChartStale)
        BuildChart();
    CFileOpenDialog dialog(false, QStringLiteral("png"), QString(), CFileOpenDialog::OverwritePrompt,
                           QStringLiteral("PNG image (*.png)|*.png|SVG drawing (*.svg)|*.svg||"), this);
    if (!dialog.DoModal())
        return;
    const QString path = dialog.GetPathName();
    // Replaced only when the whole drawing is written: a failed export leaves an older file.
    QSaveFile file(path);
    bool saved = file.open(QIODevice::WriteOnly);
    // Only the extension svg, in upper or lower case, selects the vector drawing; whatever else
    // was typed is written as PNG.
    if (saved && dialog.GetFileExt().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0) {
        QSvgGenerator svg;
        svg.setOutputDevice(&file);
        svg.setSize(m_pView->size());
        svg.setViewBox(m_pView->rect());
        svg.setTitle(QLatin1String(m_spec.title));
        QPainter painter;
        saved = painter.begin(&svg);
        if (saved) {
            m_pView->render(&painter);
            // Ending the painter completes the SVG in the file, so it has to happen before the
            // commit, and its result counts as part of the export.
            saved = painter.end();
        }
    } else if (saved) {
        saved = m_pView->grab().save(&file, "PNG");
    }
    // commit runs only if the steps before it succeeded. Without it QSaveFile discards its
    // temporary file and the target stays as it was.
    saved = saved && file.commit();
    if (!saved)
        QMessageBox::warning(this, tr("Export Chart"),
                             tr("The chart could not be written to %1: %2").arg(path, file.errorString()));
}

// Exports the texts as the table shows them, so the file has the same groups, order and money
// format as the screen. The table needs no stale check like the chart's, because SetGroups fills
// it at once.
void CStatChartPage::OnExportTable()
{
    CFileOpenDialog dialog(false, QStringLiteral("csv"), QString(), CFileOpenDialog::OverwritePrompt,
                           QStringLiteral("CSV file (*.csv)|*.csv||"), this);
    if (!dialog.DoModal())
        return;
    QVector<QStringList> rows;
    // FillTable puts an item into each cell of each row, so item() is not null here. A table
    // without rows still passes its header on to the CSV writer.
    for (int row = 0; row < m_pTable->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < m_pTable->columnCount(); ++column)
            cells << m_pTable->item(row, column)->text();
        rows << cells;
    }
    QString error;
    if (!WriteCsvTable(dialog.GetPathName(), TableHeader(), rows, &error))
        QMessageBox::warning(this, tr("Export Table"),
                             tr("The table could not be written to %1: %2").arg(dialog.GetPathName(), error));
}
