// Printing through XSL: the print document of 20,000 items (by default) and its transformation
// through the shipped print_all_details.xsl, how fast Cancel stops that transformation, and the
// peak memory of the run.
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
#include <atomic>
#include <chrono>
#include <cstdio>
#include <malloc.h>
#include <thread>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

namespace {

// The limit: libxslt alone on the same document and stylesheet, the result serialised.
double LibxsltAloneMs(const QString &xmlPath, const QString &stylesheetPath)
{
    QElapsedTimer timer;
    timer.start();
    xsltStylesheetPtr style = xsltParseStylesheetFile(
        reinterpret_cast<const xmlChar *>(QFile::encodeName(stylesheetPath).constData()));
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(xmlPath).constData(), nullptr, XML_PARSE_NONET);
    xmlDocPtr result = style && doc ? xsltApplyStylesheet(style, doc, nullptr) : nullptr;
    xmlChar *text = nullptr;
    int length = 0;
    if (result)
        xsltSaveResultToString(&text, &length, result, style);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    xmlFree(text);
    xmlFreeDoc(result);
    xmlFreeDoc(doc);
    xsltFreeStylesheet(style);
    return length > 0 ? ms : -1;
}

// Starts the process's high-water mark (VmHWM) again from its current size.
void ResetPeakRss()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("CALYX_PROGRAM_DIR"))
        qputenv("CALYX_PROGRAM_DIR", QDir(app.applicationDirPath() + QStringLiteral("/../bin")).absolutePath().toUtf8());
    BenchSupport::CatalogShape shape;
    shape.items = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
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
    const double aloneMs = LibxsltAloneMs(xml, stylesheet);
    // The reference run's memory goes back and the high-water mark starts again, so the peak
    // below is the program's own transformation.
    malloc_trim(0);
    ResetPeakRss();
    timer.restart();
    const XslResult result = CXslTransformer::Shared().TransformFile(xml, stylesheet, XslLimits::Printing());
    const double transformMs = double(timer.nsecsElapsed()) / 1e6;
    const double peakMb = BenchSupport::PeakRssMb();

    // Cancel a second into a transformation of the same document, as the print dialog does.
    std::atomic_bool cancel{false};
    XslResult cancelled;
    std::thread printing([&] {
        cancelled = CXslTransformer::Shared().TransformFile(xml, stylesheet, XslLimits::Printing(&cancel));
    });
    std::this_thread::sleep_for(std::chrono::seconds(1));
    QElapsedTimer answer;
    answer.start();
    cancel = true;
    printing.join();
    const double cancelMs = double(answer.nsecsElapsed()) / 1e6;

    std::printf("%d items through %s: %s\n", shape.items, qPrintable(stylesheet),
                result.ok ? "ok" : qPrintable(result.error));
    std::printf("print.xml %.1f MB, HTML %.1f million characters\n", double(QFileInfo(xml).size()) / 1e6,
                double(result.html.size()) / 1e6);
    std::printf("print document %8.1f ms\n", exportMs);
    std::printf("transformation %8.1f ms (libxslt alone %.1f ms)\n", transformMs, aloneMs);
    BenchSupport::ReportInfo(QStringLiteral("XSL print, %1 items").arg(shape.items), exportMs + transformMs,
                             QStringLiteral("ms"));
    BenchSupport::ReportInfo(QStringLiteral("XSL print transformation / libxslt alone"), transformMs / aloneMs,
                             QStringLiteral("x"));
    std::printf("cancel answered in %.1f ms (%s)\n", cancelMs, cancelled.cancelled ? "cancelled" : "not cancelled");
    const bool answered = BenchSupport::ReportBelow(QStringLiteral("XSL print Cancel during the transformation"),
                                                    cancelled.cancelled ? cancelMs : 1e9, QStringLiteral("ms"), 500);
    const bool small = BenchSupport::ReportBelow(QStringLiteral("XSL print peak RSS, %1 items").arg(shape.items),
                                                 peakMb, QStringLiteral("MB"), 1024);
    return result.ok && answered && small ? 0 : 1;
}
