#pragma once

#include <QObject>
#include <QString>

class QPrinter;
class QTextDocument;
class QWidget;

// The program's printer, shared by every print, preview and page setup, so a page setup holds
// for the rest of the session. Prints always ask with the print dialog first.
class CPrintSupport final : public QObject
{
    Q_OBJECT

public:
    static CPrintSupport &Shared();
    ~CPrintSupport() override;

    // The print dialog, then the document on the chosen printer; false when the user cancelled.
    bool Print(const QTextDocument &document, QWidget *parent);
    // The print dialog alone; false when the user cancelled.
    bool ChoosePrinter(QWidget *parent);
    // The print preview window over the document (it can print from there too).
    void Preview(const QTextDocument &document, QWidget *parent);
    void PageSetup(QWidget *parent);
    // Proposes a PDF file as the printer (the print dialog still lets the user choose another);
    // an empty path goes back to the system's printer.
    void SetPdfOutput(const QString &path);
    QPrinter &Printer() { return *m_pPrinter; }

private:
    explicit CPrintSupport(QObject *parent);

    QPrinter *m_pPrinter;
};
