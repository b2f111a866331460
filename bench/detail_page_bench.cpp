// Selection to page at 100,000 items: for random items the scope query, the item and its tracks,
// post.xml, the transformation through the shipped item_detail_view.xsl and (with the GUI
// libraries) the layout of the page in a rich-text document, as the detail pane shows it.
// Run: QT_QPA_PLATFORM=offscreen build/bench/detail_page_bench [items] [selections]
#include "BenchSupport.h"
#include "output/DetailDocument.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"
#include "storage/DatabaseEx.h"

#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <algorithm>
#include <cstdio>
#include <vector>

#ifdef CALYX_BENCH_DISPLAY
#include <QGuiApplication>
#include <QTextDocument>
using BenchApplication = QGuiApplication;
#else
#include <QCoreApplication>
using BenchApplication = QCoreApplication;
#endif

namespace {

// Picks random listed items, renders each one as a page and collects three times per selection:
// page, layout and their total. One timer runs through both stages and is read twice, and the
// layout time is the difference. The layout stage exists only in builds with CALYX_BENCH_DISPLAY,
// which also decides the application class. The percentiles are taken at the end from all
// selections, and one missing page is enough to make the program return 1.
double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    // With ten values, 0.5 picks index 5 and 0.95 picks index 9. The cap matters for a fraction of
    // 1, which would otherwise point one past the end. The list must not be empty, because size()
    // - 1 would wrap round.
    return values[std::min(values.size() - 1, size_t(double(values.size()) * fraction))];
}

double Ms(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    BenchApplication app(argc, argv);
    // Set only when the variable is empty, so a folder given from outside wins. It comes after the
    // application object, which applicationDirPath needs.
    if (qEnvironmentVariableIsEmpty("CALYX_PROGRAM_DIR")) // the shipped stylesheets beside the programs
        qputenv("CALYX_PROGRAM_DIR", QDir(app.applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toUtf8());
    BenchSupport::CatalogShape shape;
    if (argc > 1)
        shape.items = std::max(1, atoi(argv[1]));
    const int selections = argc > 2 ? std::max(1, atoi(argv[2])) : 200;
    const QString password = CSettings::DefaultCatalogPassword();
    const QString path = BenchSupport::CachedCatalog(shape, password);
    std::unique_ptr<CDatabase> db;
    if (path.isEmpty() || !CDatabaseEx::OpenDatabase(db, path, password))
        return 1;
    const QString stylesheet = CSettings().ItemDetailView();
    std::printf("stylesheet %s\n", qPrintable(stylesheet));

    std::vector<qint32> ids; // the items outside the recycle bin, as the list shows them
    {
        CStatement stmt = db->Prepare(QStringLiteral("SELECT music_id FROM music WHERE deleted = 0"));
        while (stmt.Next())
            ids.push_back(qint32(stmt.ColumnInt(0)));
    }
    // The random pick below needs at least one id to choose from.
    if (ids.empty())
        return 1;
    // The fixed seed makes runs over the same id list pick the same items, so their times can be
    // compared. An item can be picked more than once.
    QRandomGenerator random(7);
    std::vector<double> page, display, total;
    int failed = 0;
    for (int i = 0; i < selections; ++i) {
        const qint32 id = ids[random.bounded(quint32(ids.size()))];
        QElapsedTimer timer;
        timer.start();
        const XslResult result = RenderItemPage(db.get(), id, false);
        const double pageMs = Ms(timer);
        // A failed page is counted, but its times still go into the percentiles.
        if (!result.ok || result.html.isEmpty())
            ++failed;
#ifdef CALYX_BENCH_DISPLAY
        QTextDocument document;
        document.setHtml(result.html);
        // The width has to be set before the size is asked for, as it decides where lines wrap and
        // so how much layout work there is.
        document.setTextWidth(760);
        (void)document.size(); // lays the page out
#endif
        const double totalMs = Ms(timer);
        page.push_back(pageMs);
        // With 4 ms at the first reading and 10 ms at the second, the layout took 6 ms. Without
        // the layout stage this is close to zero and isn't printed.
        display.push_back(totalMs - pageMs);
        total.push_back(totalMs);
    }
    std::printf("%d selections among %zu listed items, %d without a page\n", selections, ids.size(), failed);
    std::printf("query + XML + transform  median %6.2f ms  p95 %6.2f ms\n", Percentile(page, 0.5),
                Percentile(page, 0.95));
#ifdef CALYX_BENCH_DISPLAY
    std::printf("rich-text layout         median %6.2f ms  p95 %6.2f ms\n", Percentile(display, 0.5),
                Percentile(display, 0.95));
#endif
    std::printf("selection to page        median %6.2f ms  p95 %6.2f ms\n", Percentile(total, 0.5),
                Percentile(total, 0.95));
    BenchSupport::ReportBelow(QStringLiteral("selection to page (median)"), Percentile(total, 0.5),
                              QStringLiteral("ms"), 20);
    return failed == 0 ? 0 : 1;
}
