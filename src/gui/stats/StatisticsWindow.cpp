/*
 * Shows the totals and the charts of the posts in the document's current scope. The constructor
 * builds one label per total and one page per row of the chart table, all empty; ShowScope then
 * fills them from a single read of the catalog. Showing the window calls ShowScope directly, while
 * OnRefresh goes through a zero-interval timer, so several calls in a row end in one read. A group
 * chosen on a page only leaves as filterChosen; the window never changes the document's filter
 * itself.
 */
#include "stats/StatisticsWindow.h"

#include "document/CollectionDoc.h"
#include "stats/CollectionStats.h"
#include "stats/StatChartPage.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

namespace {

using Measure = ChartGroups::Measure;

// The order here is the order of the tabs, and ShowScope pairs m_pages with these rows by index,
// so a page must be made for each row and in this order. Two rows may share a dimension, as the
// two genre charts do with different measures.
const ChartSpec kCharts[] = {
    {"&Genre", "Posts by genre", GroupDimension::Genre, ChartSpec::Bars, Measure::Posts, false},
    {"&Media type", "Posts by media type", GroupDimension::MediaType, ChartSpec::Pie, Measure::Posts, false},
    {"&Decade", "Posts by decade", GroupDimension::Decade, ChartSpec::Bars, Measure::Posts, true},
    {"C&ountry", "Posts by country", GroupDimension::Country, ChartSpec::Bars, Measure::Posts, false},
    {"&Label", "Posts by label", GroupDimension::Label, ChartSpec::Bars, Measure::Posts, false},
    {"&Purchases", "Purchases per year and the money spent", GroupDimension::YearBought, ChartSpec::BarsWithLine,
     Measure::Posts, true},
    {"&Value", "Value by genre", GroupDimension::Genre, ChartSpec::Bars, Measure::Value, false},
};

} // namespace

CStatisticsWindow::CStatisticsWindow(CCollectionDoc &doc, std::function<QString()> caption, QWidget *parent)
    : QWidget(parent, Qt::Window), m_doc(doc), m_caption(std::move(caption)), m_pRefresh(new QTimer(this)),
      m_pScope(new QLabel(this)), m_pTabs(new QTabWidget(this))
{
    m_pRefresh->setSingleShot(true);
    m_pRefresh->setInterval(0);
    connect(m_pRefresh, &QTimer::timeout, this, &CStatisticsWindow::ShowScope);
    setWindowTitle(tr("Statistics"));
    setObjectName(QStringLiteral("statisticsWindow"));
    m_pScope->setObjectName(QStringLiteral("scopeLabel"));
    m_pScope->setTextFormat(Qt::PlainText);
    m_pScope->setWordWrap(true);

    auto *totals = new QGridLayout;
    // Empty totals are enough to get the names here. ShowTotals later fills the labels by
    // position, so TotalLines has to give its lines in the same order each time.
    const auto lines = CollectionStats::TotalLines(StatTotals());
    for (int i = 0; i < lines.size(); ++i) {
        auto *name = new QLabel(lines.at(i).first + QLatin1Char(':'), this);
        auto *value = new QLabel(this);
        // TotalText finds the label by this name.
        value->setObjectName(lines.at(i).first);
        value->setAccessibleName(lines.at(i).first);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        name->setBuddy(value);
        // Four totals to a column pair, filled downwards: i = 5 gives row 1, with the name in
        // column 2 and the value in column 3.
        totals->addWidget(name, i % 4, (i / 4) * 2);
        totals->addWidget(value, i % 4, (i / 4) * 2 + 1);
        m_totals << value;
    }
    totals->setColumnStretch(1, 1);
    totals->setColumnStretch(3, 1);

    for (const ChartSpec &spec : kCharts) {
        auto *page = new CStatChartPage(spec, m_pTabs);
        m_pTabs->addTab(page, tr(spec.tab));
        // The document's filter is read when the group is chosen, not when the page is built, so
        // the group narrows the scope in force at that moment.
        connect(page, &CStatChartPage::groupChosen, this,
                [this](const GroupCondition &group) { Q_EMIT filterChosen(m_doc.GetFilter().WithGroup(group)); });
        m_pages << page;
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pScope);
    layout->addLayout(totals);
    layout->addWidget(m_pTabs, 1);
    layout->addWidget(buttons);
    resize(900, 620);
}

void CStatisticsWindow::OnRefresh()
{
    // A hidden window skips the read, as showEvent makes a fresh one when it is opened again.
    if (isVisible())
        m_pRefresh->start();
}

void CStatisticsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as a restore after minimising, and need
    // no new read.
    if (!event->spontaneous())
        ShowScope();
}

void CStatisticsWindow::ShowScope()
{
    // This read also covers a refresh still waiting, which would otherwise repeat it.
    m_pRefresh->stop();
    const QString caption = m_caption ? m_caption() : QString();
    const ItemFilter &filter = m_doc.GetFilter();
    // Only this copy, used for the text, loses its folder; the figures below are read with the
    // full filter.
    ItemFilter search = filter;
    search.hasFolder = false; // the caption names the folder
    QString scope = m_doc.IsRecycleBin() ? tr("Recycle Bin") : caption;
    if (!search.IsEmpty())
        scope += QStringLiteral(": ") + search.DisplayText();

    StatFigures figures;
    QVector<GroupDimension> dimensions;
    for (const ChartSpec &spec : kCharts) {
        // Each dimension is asked for once: the seven charts need six, because genre serves both
        // the post counts and the values.
        if (!dimensions.contains(spec.dimension))
            dimensions << spec.dimension;
    }
    // Without a database the call is skipped, and read is false in that case as well as after a
    // failed read; the texts below tell the two apart.
    const bool read = m_doc.GetDatabase()
        && CollectionStats::Figures(m_doc.GetDatabase(), StatScope{filter, m_doc.IsRecycleBin()}, dimensions, figures);
    if (!m_doc.GetDatabase())
        scope = tr("No catalog is open.");
    else if (!read)
        scope = tr("The figures of %1 could not be read.").arg(scope);
    m_pScope->setText(scope);
    // No lines at all blanks every total, so figures of an earlier scope don't stay beside a
    // failure text.
    ShowTotals(read ? CollectionStats::TotalLines(figures.totals) : QVector<QPair<QString, QString>>());
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->SetGroups(figures.groups.value(int(kCharts[i].dimension)));
}

void CStatisticsWindow::ShowTotals(const QVector<QPair<QString, QString>> &lines)
{
    // Labels beyond the given lines are cleared rather than left with their old text.
    for (int i = 0; i < m_totals.size(); ++i)
        m_totals.at(i)->setText(i < lines.size() ? lines.at(i).second : QString());
}

QString CStatisticsWindow::ScopeText() const
{
    return m_pScope->text();
}

QString CStatisticsWindow::TotalText(const QString &name) const
{
    for (const QLabel *label : m_totals) {
        if (label->objectName() == name)
            return label->text();
    }
    return QString();
}
