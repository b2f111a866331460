#include "PagedPrint.h"

#include "PageLayout.h"
#include "PageParts.h"
#include "PrintSupport.h"
#include "ProgressFeedback.h"
#include "support/BackgroundTask.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// A print to a PDF file is written beside it first and takes its name only once it is whole, so
// a cancelled or failed print leaves what was there before.
class CPdfStandIn final
{
public:
    explicit CPdfStandIn(QPrinter &printer) : m_printer(printer)
    {
        // The print preview paints into pictures, not into the file.
        const QPaintEngine *engine = printer.paintEngine();
        if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty() || !engine
            || engine->type() != QPaintEngine::Pdf)
            return;
        m_target = printer.outputFileName();
        const QFileInfo target(m_target);
        QTemporaryFile file(target.absolutePath() + QStringLiteral("/.") + target.fileName()
                            + QStringLiteral(".XXXXXX"));
        file.setAutoRemove(false);
        if (!file.open()) {
            m_error = file.errorString();
            return;
        }
        m_standIn = file.fileName();
        printer.setOutputFileName(m_standIn);
    }
    ~CPdfStandIn()
    {
        if (m_standIn.isEmpty())
            return;
        m_printer.setOutputFileName(m_target);
        QFile::remove(m_standIn);
    }
    // Why no file could be written beside the target; empty when one could.
    QString Error() const { return m_error; }
    // The finished file takes the target's name, with the access a new file there gets.
    bool Commit()
    {
        if (m_standIn.isEmpty())
            return true;
        const QFileInfo target(m_target);
        QFile::setPermissions(m_standIn, target.exists() ? target.permissions()
                                                         : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                               | QFile::ReadOther);
        if (std::rename(QFile::encodeName(m_standIn).constData(), QFile::encodeName(m_target).constData()) != 0) {
            m_error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        return true;
    }

private:
    QPrinter &m_printer;
    QString m_target;
    QString m_standIn;
    QString m_error;
};

// One page of a part's document, as QTextDocument::print paints it, with the number it has
// in the whole print.
void PaintPage(QPainter &painter, const QTextDocument &document, int index, int number, const QSizeF &page,
               const QPointF &numberAt)
{
    const QRectF view(0, index * page.height(), page.width(), page.height());
    painter.save();
    painter.translate(0, -view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = view;
    // Black on paper, whatever the desktop's text colour is.
    context.palette.setColor(QPalette::Text, Qt::black);
    document.documentLayout()->draw(&painter, context);
    painter.restore();
    painter.save();
    painter.setFont(document.defaultFont());
    const QString text = QString::number(number);
    painter.drawText(qRound(numberAt.x() - painter.fontMetrics().horizontalAdvance(text)), qRound(numberAt.y()), text);
    painter.restore();
}

// How the print thread ended, read once it has.
struct PrintRun
{
    bool aborted = false; // it saw the Cancel
    QString error;        // why the print failed
};

// The whole print, on the task's thread: each part laid out and painted page by page. The fonts
// a layout takes belong to the thread that made it, so one thread does both; it sees a Cancel
// between the steps of a part and between pages.
void RunPrint(const QString &html, const QStringList &folders, qsizetype partLength, const QPointF &screenDpi,
              QPrinter &printer, CBackgroundTask &task, PrintRun &run)
{
    const auto cancelled = [&task] { return task.IsCancelled(); };
    QPainter painter;
    if (!painter.begin(&printer)) {
        run.error = QStringLiteral("the printer could not be started");
        return;
    }
    const QSizeF page(printer.width(), printer.height());
    const qreal scale = qreal(printer.logicalDpiY()) / screenDpi.y();
    const QPageRanges ranges = printer.pageRanges();
    CPageParts parts(html, partLength);
    int number = 1;
    bool painted = false;
    while (!parts.AtEnd() && !cancelled() && (ranges.isEmpty() || number <= ranges.lastPage())) {
        task.ReportProgress(parts.Done(), html.size());
        const std::unique_ptr<QTextDocument> document = PageDocument(parts.Next(), folders);
        if (cancelled())
            break;
        const QSizeF margins = LayOutForPrinter(*document, printer, screenDpi);
        // Where QTextDocument::print puts the number: right under the text's bottom right corner.
        const QPointF numberAt(page.width() - margins.width() * scale,
                               page.height() - margins.height() * scale
                                   + QFontMetrics(document->defaultFont(), &printer).ascent()
                                   + 5 * printer.logicalDpiY() / 72.0);
        for (int index = 0; index < document->pageCount() && !cancelled(); ++index, ++number) {
            if (!ranges.isEmpty() && !ranges.contains(number))
                continue;
            task.ReportStatus(QStringLiteral("Printing page %1...").arg(number));
            if (painted && !printer.newPage()) {
                run.error = QStringLiteral("the next page could not be started");
                break;
            }
            PaintPage(painter, *document, index, number, page, numberAt);
            painted = true;
        }
    }
    run.aborted = cancelled();
    if (run.aborted)
        printer.abort();
    if (!painter.end() && !run.aborted && run.error.isEmpty())
        run.error = QStringLiteral("the last page could not be written");
}

} // namespace

CPagedPrint::CPagedPrint(const QString &html, const QStringList &folders, qsizetype partLength)
    : m_html(html), m_folders(folders), m_partLength(partLength)
{
}

CPagedPrint::Outcome CPagedPrint::Print(QWidget *parent) const
{
    if (!CPrintSupport::Shared().ChoosePrinter(parent))
        return NotStarted;
    return PrintOn(CPrintSupport::Shared().Printer(), parent);
}

void CPagedPrint::Preview(QWidget *parent) const
{
    QPrintPreviewDialog dialog(&CPrintSupport::Shared().Printer(), parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [this, &dialog](QPrinter *printer) {
        // A cancelled preview closes; the dialog is still being set up here.
        if (PrintOn(*printer, &dialog) == Stopped)
            QTimer::singleShot(0, &dialog, &QDialog::reject);
    });
    dialog.exec();
}

CPagedPrint::Outcome CPagedPrint::PrintOn(QPrinter &printer, QWidget *parent) const
{
    CProgressFeedback progress(QStringLiteral("Printing page 1..."), parent);
    const QString where = printer.outputFileName().isEmpty()
                              ? QStringLiteral("the printer \"%1\"").arg(printer.printerName())
                              : QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(printer.outputFileName()));
    const auto fail = [&](const QString &why) {
        QMessageBox::warning(parent, QStringLiteral("Print"),
                             QStringLiteral("The page could not be printed to %1: %2.").arg(where, why));
        return Stopped;
    };
    // Without margins of its own the paper gets small ones, as QTextDocument::print gives it.
    if (printer.pageLayout().margins(QPageLayout::Millimeter).isNull())
        printer.setPageMargins(QMarginsF(2, 2, 2, 2), QPageLayout::Millimeter);
    CPdfStandIn file(printer);
    if (!file.Error().isEmpty())
        return fail(file.Error());

    // The window's thread leaves the printer to the print thread until it ends.
    PrintRun run;
    const QPointF screenDpi = ScreenDpi();
    CBackgroundTask task;
    // Once cancelled, only the print thread's current step is left: its reports are stale.
    QObject::connect(&task, &CBackgroundTask::statusChanged, &task, [&](const QString &text) {
        if (!task.IsCancelled())
            progress.SetLabel(text);
    });
    const ExportProgress bar = progress.Callback();
    QObject::connect(&task, &CBackgroundTask::progressed, &task, [&](qint64 done, qint64 total) {
        if (!task.IsCancelled())
            bar(done, total);
    });
    task.Start([&] { RunPrint(m_html, m_folders, m_partLength, screenDpi, printer, task, run); });
    progress.WaitFor(task);
    if (run.aborted)
        return Stopped;
    if (!run.error.isEmpty())
        return fail(run.error);
    if (!file.Commit())
        return fail(file.Error());
    return Printed;
}
