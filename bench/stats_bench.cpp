// The statistics at 100,000 posts: every chart's figures from the command line (calyx-music-cli
// stats --by ...) as whole processes against the raw engine's GROUP BY of the same key in a
// process of its own (calyx-bench-raw group-...), run in turns; and the statistics window from
// its opening to its totals, tables and first chart on screen, opened as from the program: over
// the item list that has just listed the collection (the list's refresh is not timed).
// Run: QT_QPA_PLATFORM=offscreen build/bench/stats_bench [items]
#include "BenchSupport.h"
#include "ProcessRuns.h"

#include "document/CollectionDoc.h"
#include "settings/Settings.h"
#include "stats/StatisticsWindow.h"
#include "storage/ItemGroups.h"
#include "views/TopView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    BenchSupport::CatalogShape shape;
    if (argc > 1)
        shape.items = std::max(1, atoi(argv[1]));
    QTemporaryDir home;
    CSettings settings(home.filePath(QStringLiteral("Collection.ini")));
    const QString catalog = BenchSupport::CachedCatalog(shape, settings.CatalogPassword());
    if (catalog.isEmpty())
        return 1;

    const QProcessEnvironment environment = BenchSupport::IsolatedEnvironment(home.path());
    for (const QString &name : ItemGroups::Names()) {
        BenchSupport::ComparePair(environment, QStringLiteral("statistics by %1, whole process").arg(name),
                                  {BenchSupport::CliProgram(), {QStringLiteral("stats"), catalog, QStringLiteral("--by"), name}},
                                  {BenchSupport::RawEngineProgram(), {QStringLiteral("group-") + name, catalog}}, 5, 1.5);
    }

    settings.SetLastDatabase(catalog);
    BenchSupport::CNoChooser chooser;
    CCollectionDoc doc(settings, chooser);
    if (!doc.GetDatabase())
        return 1;
    CTopView list(doc);
    list.OnFolderSelected(FOLDER_ALL, nullptr);
    const auto caption = [&list] { return list.Caption(); };
    std::vector<double> times;
    for (int i = 0; i < 5; ++i) {
        list.OnRefresh();
        QElapsedTimer timer;
        timer.start();
        CStatisticsWindow window(doc, caption);
        window.show();
        while (!window.windowHandle() || !window.windowHandle()->isExposed())
            QCoreApplication::processEvents();
        window.repaint(); // the first chart drawn
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double ready = times[times.size() / 2];
    BenchSupport::ReportBelow(QStringLiteral("statistics window ready (median)"), ready, QStringLiteral("ms"), 300);
    return 0;
}
