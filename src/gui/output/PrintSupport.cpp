/*
 * Keeps one printer for the whole program and runs the print, preview and page setup dialogs on
 * it. Since they share the same QPrinter, settings accepted in one dialog carry over to the next
 * print.
 */
#include "PrintSupport.h"

#include <QCoreApplication>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTextDocument>

CPrintSupport &CPrintSupport::Shared()
{
    // Owned by the application, so the printer goes before the print plugins do.
    static CPrintSupport *shared = new CPrintSupport(QCoreApplication::instance());
    return *shared;
}

CPrintSupport::CPrintSupport(QObject *parent)
    : QObject(parent), m_pPrinter(new QPrinter(QPrinter::HighResolution))
{
}

CPrintSupport::~CPrintSupport()
{
    delete m_pPrinter;
}

bool CPrintSupport::Print(const QTextDocument &document, QWidget *parent)
{
    if (!ChoosePrinter(parent))
        return false;
    document.print(m_pPrinter);
    return true;
}

bool CPrintSupport::ChoosePrinter(QWidget *parent)
{
    QPrintDialog dialog(m_pPrinter, parent);
    return dialog.exec() == QDialog::Accepted;
}

void CPrintSupport::Preview(const QTextDocument &document, QWidget *parent)
{
    QPrintPreviewDialog dialog(m_pPrinter, parent);
    // The dialog can ask for the pages again, for example after a change of paper; the captured
    // reference stays valid because exec() returns before document can go.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
            [&document](QPrinter *printer) { document.print(printer); });
    dialog.exec();
}

void CPrintSupport::PageSetup(QWidget *parent)
{
    QPageSetupDialog dialog(m_pPrinter, parent);
    dialog.exec();
}

void CPrintSupport::SetPdfOutput(const QString &path)
{
    m_pPrinter->setOutputFileName(path);
    // The explicit format gives PDF whatever suffix the path has; an empty path returns to the
    // native printer.
    m_pPrinter->setOutputFormat(path.isEmpty() ? QPrinter::NativeFormat : QPrinter::PdfFormat);
}
