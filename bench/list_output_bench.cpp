// The output views at scale, driving the real widgets: the detail pane from a selection to the
// page on display (median over random items), and the list output dialog from opening to its
// preview of the whole list (written as HTML and laid out in the preview).
// Run: QT_QPA_PLATFORM=offscreen build/bench/list_output_bench [items] [selections]
#include "BenchSupport.h"
#include "document/CatalogChooser.h"
#include "document/CollectionDoc.h"
#include "output/ListOutputDlg.h"
#include "settings/Settings.h"
#include "storage/FolderKind.h"
#include "views/BottomView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double Ms(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("CALYX_PROGRAM_DIR")) // the shipped stylesheets beside the programs
        qputenv("CALYX_PROGRAM_DIR", QDir(app.applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toUtf8());
    BenchSupport::CatalogShape shape;
    if (argc > 1)
        shape.items = std::max(1, atoi(argv[1]));
    const int selections = argc > 2 ? std::max(1, atoi(argv[2])) : 200;
    const QString password = CSettings::DefaultCatalogPassword();
    const QString catalog = BenchSupport::CachedCatalog(shape, password);
    if (catalog.isEmpty())
        return 1;
    QTemporaryDir dir;
    BenchSupport::CBenchDocument document(dir.filePath(QStringLiteral("Collection.ini")), catalog);
    CCollectionDoc &doc = document.Doc();
    if (!doc.GetDatabase())
        return 1;
    doc.SetFolderKind(FOLDER_ALL);

    CBottomView pane(doc);
    pane.resize(760, 400);
    pane.show();
    QRandomGenerator random(7);
    std::vector<double> times;
    for (int i = 0; i < selections; ++i) {
        const qint32 id = 1 + qint32(random.bounded(shape.items));
        QElapsedTimer timer;
        timer.start();
        pane.OnSelChanged(id);
        QCoreApplication::processEvents(); // the pane shows the item once the events settle
        (void)pane.document()->size();
        times.push_back(Ms(timer));
    }
    std::printf("detail pane, %d items: selection to page median %.2f ms over %d selections\n", shape.items,
                Median(times), selections);
    BenchSupport::ReportBelow(QStringLiteral("selection to page, detail pane (median)"), Median(times),
                              QStringLiteral("ms"), 20);

    QElapsedTimer timer;
    timer.start();
    CListOutputDlg dialog(doc, CListOutputDlg::PrintMode);
    (void)dialog.findChild<QTextBrowser *>()->document()->size();
    BenchSupport::ReportInfo(QStringLiteral("list output dialog open with its preview"), Ms(timer),
                             QStringLiteral("ms"));
    return 0;
}
