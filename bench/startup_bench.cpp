// Start-up of the main window on the 100,000-item catalog: from opening the catalog (the
// document) through building the frame and its panes and showing it, until the item list's
// model holds its rows. The first start is timed alone, then the median of further starts.
// Run: QT_QPA_PLATFORM=offscreen build/bench/startup_bench [items]
#include "BenchSupport.h"

#include "document/CatalogChooser.h"
#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "settings/Settings.h"
#include "views/ItemListModel.h"
#include "views/TopView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

class CNoChooser final : public ICatalogChooser
{
public:
    QString ChooseCatalogToOpen(const QString &, const QString &) override { return QString(); }
    QString ChooseCatalogToCreate(const QString &, const QString &) override { return QString(); }
};

// One start: milliseconds until the list holds its rows, -1 when it never does.
double StartOnce(CSettings &settings, int *rows)
{
    QElapsedTimer timer;
    timer.start();
    CNoChooser chooser;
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
