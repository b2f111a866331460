/*
 * Prints generated pages to PDF files with CPagedPrint and reads their text back to compare pages,
 * order and numbers. The dialogs that printing opens block the caller, so each handler is set with
 * HandleNextModalOf before the call that brings its dialog up. Files are kept in a temporary
 * folder that belongs to the test, while the PDF path in CPrintSupport is shared by the process
 * and is reset after each test.
 */
#include "Utf8.h"
#include "gui_modal.h"
#include "gui_PdfText.h"

#include "output/PagedPrint.h"
#include "output/PrintSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

using TestSupport::S;

// A page of numbered paragraphs of some 300 characters each.
QString ParagraphPage(int count)
{
    QString html = S("<html><head><style>p { font-size: 10pt }</style></head><body><h1>Posts</h1>");
    for (int n = 1; n <= count; ++n)
        html += S("<p>Paragraph %1: %2</p>").arg(n).arg(S("lorem ipsum ").repeated(25));
    return html + S("</body></html>");
}

// A list page as the list output writes it: one table whose header row heads every page.
QString TablePage(int rows)
{
    // Upper case tags, unlike the paragraph page, so the cutting has to find them in either case.
    // One arg call fills both %1 places of a row.
    QString html = S("<HTML><HEAD><style>TD { font-size: 11px }</style></HEAD><BODY><TABLE width=\"100%\" "
                     "border=\"1\"><THEAD><TR><TD><B>Artist</B></TD><TD><B>Title</B></TD></TR></THEAD>");
    for (int row = 1; row <= rows; ++row)
        html += S("<TR><TD>Artist %1</TD><TD>Title %1</TD></TR>").arg(row);
    return html + S("</TABLE></BODY>\n</HTML>");
}

QByteArray ReadFile(const QString &path)
{
    // A file that cannot be opened reads the same as an empty one; a test that must tell them
    // apart looks at Files too.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every page ends with its number, counted from one.
void ExpectPageNumbers(const QStringList &pages)
{
    for (int page = 0; page < pages.size(); ++page)
        EXPECT_EQ(LastLine(pages.at(page)), QString::number(page + 1)) << pages.at(page).toStdString();
}

class PagedPrintTest : public ::testing::Test
{
protected:
    // Without this the path set by the preview test would stay in force for later tests in the
    // same process.
    ~PagedPrintTest() override { CPrintSupport::Shared().SetPdfOutput(QString()); }

    QString Pdf(const char *name) const { return folder.filePath(S(name)); }
    static CPagedPrint::Outcome PrintToPdf(const QString &html, const QString &pdf,
                                           qsizetype partLength = CPagedPrint::kPartLength)
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFileName(pdf);
        return CPagedPrint(html, {}, partLength).PrintOn(printer, nullptr);
    }
    // The files in the folder, the hidden ones too.
    QStringList Files() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
};

TEST_F(PagedPrintTest, PageOfOnePartPrintsAsTheDocumentPrintsItself)
{
    const QString html = ParagraphPage(40);
    QTextDocument document;
    document.setHtml(html);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(Pdf("document.pdf"));
    document.print(&printer);

    ASSERT_EQ(PrintToPdf(html, Pdf("parts.pdf")), CPagedPrint::Printed);
    const QStringList expected = PdfPages(Pdf("document.pdf"));
    // More than one page, so that page breaks and numbers are compared as well, and two empty
    // lists cannot pass as equal.
    ASSERT_GT(expected.size(), 1);
    EXPECT_EQ(PdfPages(Pdf("parts.pdf")), expected);
}

TEST_F(PagedPrintTest, LongPageInPartsPrintsAllOfItWithThePageNumbersRunningOn)
{
    const QString html = ParagraphPage(300);
    const qsizetype partLength = 10000;
    // A part length equal to the whole page gives one part, the yardstick for the page count.
    ASSERT_EQ(PrintToPdf(html, Pdf("whole.pdf"), html.size()), CPagedPrint::Printed);
    ASSERT_EQ(PrintToPdf(html, Pdf("parts.pdf"), partLength), CPagedPrint::Printed);
    const QStringList whole = PdfPages(Pdf("whole.pdf"));
    const QStringList parts = PdfPages(Pdf("parts.pdf"));
    // Each part begins on a new page: at most one page more for each part.
    EXPECT_GE(parts.size(), whole.size());
    // The page has about 96,600 characters: divided by 10,000 that gives 9, so up to 10 pages more
    // are allowed.
    EXPECT_LE(parts.size(), whole.size() + html.size() / partLength + 1);
    ExpectPageNumbers(parts);
    const QString text = parts.join(QLatin1Char('\n'));
    qsizetype at = 0;
    for (int n = 1; n <= 300; ++n) {
        // The search goes on from the last hit, which checks order as well as presence. The colon
        // keeps "Paragraph 1" from matching "Paragraph 10".
        at = text.indexOf(S("Paragraph %1:").arg(n), at);
        ASSERT_GE(at, 0) << "paragraph " << n;
    }
}

TEST_F(PagedPrintTest, TableInPartsHasItsHeaderOnEveryPage)
{
    ASSERT_EQ(PrintToPdf(TablePage(400), Pdf("list.pdf"), 5000), CPagedPrint::Printed);
    const QStringList pages = PdfPages(Pdf("list.pdf"));
    ASSERT_GT(pages.size(), 2);
    // simplified turns whatever space the PDF text has between the two cells into one blank, so
    // the header row can be compared as plain words.
    for (const QString &page : pages)
        EXPECT_EQ(page.trimmed().section(QLatin1Char('\n'), 0, 0).simplified(), S("Artist Title"));
    ExpectPageNumbers(pages);
    const QString text = pages.join(QLatin1Char('\n'));
    EXPECT_LT(text.indexOf(S("Artist 399 ")), text.indexOf(S("Artist 400 ")));
}

TEST_F(PagedPrintTest, CancelWhilePrintingLeavesWhatTheFileHeldBefore)
{
    for (const bool existed : {false, true}) {
        const QString pdf = Pdf(existed ? "existing.pdf" : "new.pdf");
        if (existed) {
            QFile file(pdf);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("what was there");
        }
        // Taken with hidden files, so a temporary file left behind by the cancelled run shows up
        // in the comparison below.
        const QStringList before = Files();
        QString label;
        // Pressing the dialog's button is the cancel. If no progress dialog came up, label would
        // stay empty and the check of its text would fail.
        HandleNextModalOf<QProgressDialog>([&label](QProgressDialog *progress) {
            label = progress->labelText();
            QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
        }, OtherModals::Pass);
        EXPECT_EQ(PrintToPdf(ParagraphPage(3000), pdf, 20000), CPagedPrint::Stopped);
        EXPECT_TRUE(label.startsWith(S("Printing page "))) << label.toStdString();
        EXPECT_EQ(Files(), before);
        EXPECT_EQ(ReadFile(pdf), existed ? QByteArray("what was there") : QByteArray());
    }
}

TEST_F(PagedPrintTest, FailureSaysWhereAndWhyAndWritesNothing)
{
    // The folder "gone" is never made, so the printer cannot open its file. The outcome is
    // Stopped, the same as for a cancel; the message box is what tells a failure apart.
    const QString pdf = Pdf("gone/list.pdf");
    QString text;
    HandleNextModalOf<QMessageBox>([&text](QMessageBox *box) {
        text = box->text();
        box->accept();
    }, OtherModals::Pass);
    EXPECT_EQ(PrintToPdf(ParagraphPage(3), pdf), CPagedPrint::Stopped);
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(pdf))) << text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(PagedPrintTest, PreviewShowsThePagesThatArePrinted)
{
    const CPagedPrint print(ParagraphPage(300), {}, 10000);
    const QString pdf = Pdf("printed.pdf");
    CPrintSupport::Shared().SetPdfOutput(pdf);
    HandleNextModalOf<QPrintDialog>([](QPrintDialog *dialog) { dialog->accept(); }, OtherModals::Pass);
    ASSERT_EQ(print.Print(nullptr), CPagedPrint::Printed);
    const QByteArray printed = ReadFile(pdf);

    // Stays 0 if the preview never opens, and then differs from the page count of the printed
    // file.
    int pages = 0;
    HandleNextModalOf<QPrintPreviewDialog>([&pages](QPrintPreviewDialog *preview) {
        if (auto *widget = preview->findChild<QPrintPreviewWidget *>())
            pages = widget->pageCount();
        preview->reject();
    }, OtherModals::Pass);
    print.Preview(nullptr);
    EXPECT_EQ(pages, PdfPages(pdf).size());
    // The preview paints into pictures, not into the file.
    EXPECT_EQ(ReadFile(pdf), printed);
}

} // namespace
