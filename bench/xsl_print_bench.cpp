// Printing through XSL: the print document of 10,000 items (by default) and its transformation
// through the shipped print_all_details.xsl, with the peak memory of the run.
// Run: build/bench/xsl_print_bench [items]
#include "BenchSupport.h"
#include "output/PrintDocument.h"
#include "output/XslTransformer.h"
#include "settings/Settings.h"
#include "storage/DatabaseEx.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cstdio>

namespace {

double PeakRssMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("CALYX_PROGRAM_DIR"))
        qputenv("CALYX_PROGRAM_DIR", QDir(app.applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toUtf8());
    BenchSupport::CatalogShape shape;
    shape.items = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    shape.artists = std::min(shape.artists, std::max(1, shape.items / 10));
    const QString password = CSettings::DefaultCatalogPassword();
    const QString path = BenchSupport::CachedCatalog(shape, password);
    std::unique_ptr<CDatabase> db;
    if (path.isEmpty() || !CDatabaseEx::OpenDatabase(db, path, password))
        return 1;
    const QString stylesheet = CSettings().PrintXsl();

    QElapsedTimer timer;
    timer.start();
    const QString xml = WritePrintDocument(db.get(), ItemFilter(), CSettings().OrderBy(), false, stylesheet);
    const double exportMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    const XslResult result = CXslTransformer::Shared().TransformFile(xml, stylesheet);
    const double transformMs = double(timer.nsecsElapsed()) / 1e6;

    std::printf("%d items through %s: %s\n", shape.items, qPrintable(stylesheet),
                result.ok ? "ok" : qPrintable(result.error));
    std::printf("print.xml %.1f MB, HTML %.1f million characters\n", double(QFileInfo(xml).size()) / 1e6,
                double(result.html.size()) / 1e6);
    std::printf("print document %8.1f ms\n", exportMs);
    std::printf("transformation %8.1f ms\n", transformMs);
    std::printf("total          %8.1f ms, peak RSS %.1f MB\n", exportMs + transformMs, PeakRssMb());
    return result.ok ? 0 : 1;
}
