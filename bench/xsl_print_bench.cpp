// Printing through XSL: the print document of 20,000 items (by default), its transformation
// through the shipped print_all_details.xsl and the print of the result to a PDF file in parts, as
// the print dialog does them; how fast Cancel stops the transformation and the print, and the
// peak memory of the whole run and of each stage.
// Run: QT_QPA_PLATFORM=offscreen build/bench/xsl_print_bench [items]
#include "BenchSupport.h"
#ifdef CALYX_BENCH_PRINT
#include "document/CollectionDoc.h"
#include "output/PagedPrint.h"
#include "output/XslPrintDlg.h"
#endif
#include "output/PrintDocument.h"
#include "output/XslTransformer.h"
#include "settings/Settings.h"
#include "storage/DatabaseEx.h"

#ifdef CALYX_BENCH_PRINT
#include <QApplication>
#include <QEventLoop>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#else
#include <QCoreApplication>
#endif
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

#ifdef CALYX_BENCH_PRINT
// Cancel pressed as a user presses it: the button's click is what the dialog's canceled() comes
// from (QProgressDialog::cancel() alone marks it cancelled and tells no one).
void PressCancel(QProgressDialog &progress)
{
    if (QPushButton *button = progress.findChild<QPushButton *>())
        button->click();
}

// The page printed to a PDF file as the print dialog prints it; cancelAfterMs >= 0 presses the
// progress dialog's Cancel that long after the start and gives how long it took to answer.
struct PrintRun
{
    bool printed = false;
    double ms = 0;
    double cancelMs = -1;
};

PrintRun PrintToPdf(const QString &html, const QString &pdf, int cancelAfterMs = -1)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(pdf);
    PrintRun run;
    QElapsedTimer cancelled;
    if (cancelAfterMs >= 0) {
        QTimer::singleShot(cancelAfterMs, [&cancelled] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *progress = qobject_cast<QProgressDialog *>(widget)) {
                    cancelled.start();
                    PressCancel(*progress);
                }
            }
        });
    }
    QElapsedTimer timer;
    timer.start();
    run.printed = CPagedPrint(html, {}).PrintOn(printer, nullptr) == CPagedPrint::Printed;
    run.ms = double(timer.nsecsElapsed()) / 1e6;
    if (cancelled.isValid())
        run.cancelMs = double(cancelled.nsecsElapsed()) / 1e6;
    return run;
}

// When a widget was first painted, on a running timer.
class CFirstPaint final : public QObject
{
public:
    explicit CFirstPaint(const QElapsedTimer &timer) : m_timer(timer) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && ms < 0)
            ms = double(m_timer.nsecsElapsed()) / 1e6;
        return false;
    }
    double ms = -1;

private:
    const QElapsedTimer &m_timer;
};

// The print dialog as the menu command opens it over the catalog: how long until it is on
// screen (first painted), and how fast Cancel answers a moment into its export of the posts.
struct DialogRun
{
    double shownMs = -1;
    double exportCancelMs = -1; // -1: the export had ended before Cancel was pressed
};

DialogRun OpenDialogAndCancelItsExport(const QString &catalog)
{
    QTemporaryDir folder;
    CSettings settings(folder.filePath(QStringLiteral("Collection.ini")));
    settings.SetLastDatabase(catalog);
    BenchSupport::CNoChooser chooser;
    CCollectionDoc doc(settings, chooser);
    DialogRun run;
    if (!doc.GetDatabase())
        return run;
    QElapsedTimer timer;
    timer.start();
    CXslPrintDlg dialog(doc);
    CFirstPaint painted(timer);
    dialog.installEventFilter(&painted);
    QElapsedTimer cancelled;
    QTimer::singleShot(300, &dialog, [&cancelled] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *progress = qobject_cast<QProgressDialog *>(widget);
            if (progress && progress->isVisible() && progress->labelText().startsWith(QLatin1String("Preparing"))) {
                cancelled.start();
                PressCancel(*progress);
            }
        }
    });
    QEventLoop refreshed;
    QObject::connect(&dialog, &CXslPrintDlg::previewRefreshed, &refreshed, &QEventLoop::quit);
    dialog.show();
    refreshed.exec();
    run.shownMs = painted.ms;
    if (cancelled.isValid())
        run.exportCancelMs = double(cancelled.nsecsElapsed()) / 1e6;
    return run;
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
#ifdef CALYX_BENCH_PRINT
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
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

    // Each stage's peak: the high-water mark starts again before it.
    BenchSupport::ResetPeakRss();
    QElapsedTimer timer;
    timer.start();
    const QString xml = WritePrintDocument(db.get(), ItemFilter(), CSettings().OrderBy(), false, stylesheet);
    const double exportMs = double(timer.nsecsElapsed()) / 1e6;
    const double xmlMb = double(QFileInfo(xml).size()) / 1e6;
    const double exportPeakMb = BenchSupport::PeakRssMb();
    const double aloneMs = LibxsltAloneMs(xml, stylesheet);
    // The reference run's memory goes back, so the peak below is the program's own transformation.
    malloc_trim(0);
    BenchSupport::ResetPeakRss();
    timer.restart();
    const XslResult result = CXslTransformer::Shared().TransformFile(xml, stylesheet, XslLimits::Printing());
    const double transformMs = double(timer.nsecsElapsed()) / 1e6;
    const double transformPeakMb = BenchSupport::PeakRssMb();
    double peakMb = std::max(exportPeakMb, transformPeakMb);
#ifdef CALYX_BENCH_PRINT
    // The result printed to a PDF file, holding the result as the dialog does.
    QTemporaryDir folder;
    const double beforePrintMb = BenchSupport::RssMb();
    BenchSupport::ResetPeakRss();
    const PrintRun print = PrintToPdf(result.html, folder.filePath(QStringLiteral("all.pdf")));
    const double printPeakMb = BenchSupport::PeakRssMb();
    peakMb = std::max(peakMb, printPeakMb);
    const double pdfMb = double(QFileInfo(folder.filePath(QStringLiteral("all.pdf"))).size()) / 1e6;
    // Cancel at a few points into other prints of the same result, the slowest answer counting:
    // no file is left.
    const QString cancelledPdf = folder.filePath(QStringLiteral("cancelled.pdf"));
    double printCancelMs = 0;
    bool printStopped = true;
    for (const int after : {700, 1300, 2000}) {
        const PrintRun stopped = PrintToPdf(result.html, cancelledPdf, after);
        printStopped = printStopped && !stopped.printed && stopped.cancelMs >= 0 && !QFileInfo::exists(cancelledPdf);
        printCancelMs = std::max(printCancelMs, stopped.cancelMs);
    }
#endif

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
#ifdef CALYX_BENCH_PRINT
    // Last: the window's document removes print.xml when it closes.
    const DialogRun dialog = OpenDialogAndCancelItsExport(path);
#endif

    std::printf("%d items through %s: %s\n", shape.items, qPrintable(stylesheet),
                result.ok ? "ok" : qPrintable(result.error));
    std::printf("print.xml %.1f MB, HTML %.1f million characters\n", xmlMb,
                double(result.html.size()) / 1e6);
    std::printf("print document %8.1f ms\n", exportMs);
    std::printf("transformation %8.1f ms (libxslt alone %.1f ms)\n", transformMs, aloneMs);
    std::printf("peak RSS: print document %.0f MB, transformation %.0f MB\n", exportPeakMb, transformPeakMb);
    double wholeMs = exportMs + transformMs;
#ifdef CALYX_BENCH_PRINT
    wholeMs += print.ms;
    std::printf("print to PDF   %8.1f ms (%s, %.1f MB)\n", print.ms, print.printed ? "printed" : "FAILED", pdfMb);
    std::printf("peak RSS: printing %.0f MB, %.0f MB on top of the %.0f MB held before it\n", printPeakMb,
                printPeakMb - beforePrintMb, beforePrintMb);
    BenchSupport::ReportInfo(QStringLiteral("XSL print to PDF"), print.ms, QStringLiteral("ms"));
    BenchSupport::ReportInfo(QStringLiteral("XSL print peak RSS, print document"), exportPeakMb, QStringLiteral("MB"));
    BenchSupport::ReportInfo(QStringLiteral("XSL print peak RSS, transformation"), transformPeakMb,
                             QStringLiteral("MB"));
    BenchSupport::ReportInfo(QStringLiteral("XSL print peak RSS, printing"), printPeakMb, QStringLiteral("MB"));
    BenchSupport::ReportInfo(QStringLiteral("XSL print, printing's RSS above what it starts with"),
                             printPeakMb - beforePrintMb, QStringLiteral("MB"));
#endif
    BenchSupport::ReportInfo(QStringLiteral("XSL print, %1 items").arg(shape.items), wholeMs, QStringLiteral("ms"));
    BenchSupport::ReportInfo(QStringLiteral("XSL print transformation / libxslt alone"), transformMs / aloneMs,
                             QStringLiteral("x"));
    std::printf("cancel answered in %.1f ms (%s)\n", cancelMs, cancelled.cancelled ? "cancelled" : "not cancelled");
    const bool answered = BenchSupport::ReportBelow(QStringLiteral("XSL print Cancel during the transformation"),
                                                    cancelled.cancelled ? cancelMs : 1e9, QStringLiteral("ms"), 500);
    bool printed = true;
#ifdef CALYX_BENCH_PRINT
    std::printf("cancel during printing answered in %.1f ms at the slowest (%s)\n", printCancelMs,
                printStopped ? "cancelled, no file" : "NOT cancelled cleanly");
    printed = print.printed
              && BenchSupport::ReportBelow(QStringLiteral("XSL print Cancel during printing"),
                                           printStopped ? printCancelMs : 1e9, QStringLiteral("ms"), 500);
    // A dialog never shown, or an export that ended before Cancel came, counts as failed.
    printed = BenchSupport::ReportBelow(QStringLiteral("XSL print dialog on screen"),
                                        dialog.shownMs >= 0 ? dialog.shownMs : 1e9, QStringLiteral("ms"), 2000)
              && printed;
    printed = BenchSupport::ReportBelow(QStringLiteral("XSL print Cancel during the export"),
                                        dialog.exportCancelMs >= 0 ? dialog.exportCancelMs : 1e9,
                                        QStringLiteral("ms"), 500)
              && printed;
#endif
    const bool small = BenchSupport::ReportBelow(QStringLiteral("XSL print peak RSS, %1 items").arg(shape.items),
                                                 peakMb, QStringLiteral("MB"), 1024);
    return result.ok && answered && printed && small ? 0 : 1;
}
