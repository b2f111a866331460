// Start-up of the main window on the 100,000-item catalog: from opening the catalog (the
// document) through building the frame and its panes and showing it, until the item list's
// model holds its rows. The first start is timed alone, then the median of further starts.
// Run: QT_QPA_PLATFORM=offscreen build/bench/startup_bench [items]
// With --child (as process_bench starts it) it starts once and prints, from the moment given
// in CALYX_BENCH_STARTED_NS (the parent's monotonic clock before it started this process),
// when the window was visible and when the list was filled: "@child|VISIBLE_MS|FILLED_MS".
#include "BenchSupport.h"

#include "document/CatalogChooser.h"
#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "settings/Settings.h"
#include "views/ItemListModel.h"
#include "views/TopView.h"

#include <QApplication>
#include <QEvent>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// One start: milliseconds until the list holds its rows, -1 when it never does.
double StartOnce(CSettings &settings, int *rows)
{
    QElapsedTimer timer;
    timer.start();
    BenchSupport::CNoChooser chooser;
    CCollectionDoc doc(settings, chooser);
    const double docMs = double(timer.nsecsElapsed()) / 1e6;
    CMainFrame frame(doc);
    const double frameMs = double(timer.nsecsElapsed()) / 1e6;
    frame.ShowWithPlacement();
    while (frame.List().Model().rowCount() == 0 && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    std::printf("start: catalog open %.1f ms, frame built %.1f ms, shown and filled %.1f ms\n", docMs,
                frameMs - docMs, ms - frameMs);
    *rows = frame.List().Model().rowCount();
    return *rows > 0 ? ms : -1;
}

double MsSinceParentStarted()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const qint64 started = qEnvironmentVariable("CALYX_BENCH_STARTED_NS").toLongLong();
    return double(qint64(now.tv_sec) * 1000000000 + now.tv_nsec - started) / 1e6;
}

// Notes when the window is first painted: the moment the user sees it.
class CFirstPaint final : public QObject
{
public:
    explicit CFirstPaint(const QWidget &window) : m_window(window) {}
    double ms = -1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (ms < 0 && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == &m_window)
            ms = MsSinceParentStarted();
        return false;
    }

private:
    const QWidget &m_window;
};

// One start as a whole process: the window and the list as the user sees them appear.
int StartAsChild(CSettings &settings)
{
    BenchSupport::CNoChooser chooser;
    CCollectionDoc doc(settings, chooser);
    CMainFrame frame(doc);
    CFirstPaint firstPaint(frame);
    qApp->installEventFilter(&firstPaint);
    frame.ShowWithPlacement();
    QElapsedTimer timer;
    timer.start();
    while ((frame.IsLoading() || frame.List().Model().rowCount() == 0) && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const double filled = MsSinceParentStarted();
    std::printf("@child|%.1f|%.1f\n", firstPaint.ms, filled);
    std::fflush(stdout);
    return firstPaint.ms >= 0 && frame.List().Model().rowCount() > 0 ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QElapsedTimer process;
    process.start();
    QApplication app(argc, argv);
    const double appMs = double(process.nsecsElapsed()) / 1e6;
    BenchSupport::CatalogShape shape;
    if (argc > 1)
        shape.items = std::max(1, atoi(argv[1]));
    QTemporaryDir dir;
    CSettings settings(dir.filePath(QStringLiteral("Collection.ini")));
    const QString path = BenchSupport::CachedCatalog(shape, settings.CatalogPassword());
    if (path.isEmpty())
        return 1;
    settings.SetLastDatabase(path);
    settings.Sync();
    if (app.arguments().contains(QStringLiteral("--child")))
        return StartAsChild(settings);

    int rows = 0;
    const double first = StartOnce(settings, &rows);
    std::vector<double> starts;
    for (int i = 0; i < 5 && first >= 0; ++i)
        starts.push_back(StartOnce(settings, &rows));
    if (first < 0 || std::count(starts.begin(), starts.end(), -1.0) > 0) {
        std::fprintf(stderr, "the list never filled\n");
        return 1;
    }
    std::sort(starts.begin(), starts.end());
    std::printf("%d rows listed; application object %.1f ms; first start %.1f ms\n", rows, appMs, first);
    BenchSupport::ReportBelow(QStringLiteral("start-up to a filled list (first)"), appMs + first,
                              QStringLiteral("ms"), 1500);
    BenchSupport::ReportBelow(QStringLiteral("start-up to a filled list (median)"), appMs + starts[starts.size() / 2],
                              QStringLiteral("ms"), 1500);
    return 0;
}
