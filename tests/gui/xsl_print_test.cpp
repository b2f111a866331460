/*
 * Drives the XSL print dialog through its own widgets and checks the preview text, the stored
 * template setting, the print preview and the printed PDF. The tests run on a main window filled
 * with kItems. A test may store a template path in the settings first; Open() then shows the
 * dialog and waits until the preview has been refreshed. A modal dialog blocks the click that
 * opens it, so its answer is registered before the click. The PDF path lives in the shared
 * CPrintSupport and is cleared when a test ends.
 */
#include "gui_MainWindowFixture.h"
#include "gui_FileDialogs.h"
#include "gui_ModalHelpers.h"
#include "gui_PdfText.h"
#include "RunawayTemplate.h"

#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "output/PrintSupport.h"
#include "output/XslPrintDlg.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTimer>
#include <QPushButton>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace GuiTestSupport;
using TestSupport::ButtonWithText;

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Listed out of artist order, so a preview in list order (Amber, Milo, Zora) differs from one in
// the order of entry. The item flagged true must stay out of the output, which leaves three of the
// four.
const QList<FixtureItem> kItems = {
    {S("Zora Vale"), S("Northern Lights"), 1999, S("Jazz")},
    {S("Amber Coast"), S("Tide"), 2004, S("Pop")},
    {S("Milo Wren"), S("Harbour"), 1987, S("Folk")},
    {S("Gone Band"), S("Binned"), 1975, S("Rock"), true},
};

// A template that prints the number of items and their artists.
const char kCountingTemplate[] =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:template match=\"/\"><html><body><p>Posts: <xsl:value-of select=\"count(CDS/CD)\"/></p>"
    "<xsl:for-each select=\"CDS/CD\"><p><xsl:value-of select=\"ARTIST\"/></p></xsl:for-each>"
    "</body></html></xsl:template></xsl:stylesheet>";

class XslPrintTest : public ::testing::Test
{
protected:
    XslPrintTest() { fixture.Start(); }
    // CPrintSupport::Shared() outlives the test, so a path left in it would send the next test's
    // printing to this test's PDF.
    ~XslPrintTest() override { CPrintSupport::Shared().SetPdfOutput(QString()); }

    CXslPrintDlg &Open()
    {
        m_pDialog = std::make_unique<CXslPrintDlg>(fixture.Doc(), &fixture.Frame());
        // The spy is connected before show(), because the refresh may come while the window is
        // still being exposed. wait() notices only signals emitted after it starts, hence the
        // check below for one that has already arrived.
        QSignalSpy refreshed(m_pDialog.get(), &CXslPrintDlg::previewRefreshed);
        m_pDialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_pDialog.get()));
        // The posts are written and transformed once the dialog is on screen.
        EXPECT_TRUE(!refreshed.isEmpty() || refreshed.wait(20000));
        return *m_pDialog;
    }
    QString TemplateText() { return m_pDialog->findChild<QLineEdit *>()->text(); }
    QString PreviewText() { return m_pDialog->findChild<QTextBrowser *>()->toPlainText(); }
    void Click(const QString &text)
    {
        // A missing button ends only this helper, not the calling test, which goes on to its own
        // checks.
        QPushButton *button = ButtonWithText(m_pDialog.get(), text);
        ASSERT_NE(button, nullptr) << text.toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString WriteTemplate(const QString &name, const QByteArray &text)
    {
        // The file is closed when it goes out of scope on return, so the whole template is on disk
        // before a dialog reads it.
        const QString path = fixture.Path(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // A template of count numbered paragraphs of about 1,000 characters each.
    QString LongTemplate(int count)
    {
        // XSLT 1.0 has no counting loop, so template "p" calls itself with n + 1. With count 600
        // it writes paragraphs 1 to 600 and stops at n = 601, where the test fails. That gives
        // over 600,000 characters, since each paragraph holds the first artist and 1,000 times x.
        return WriteTemplate(
            S("long.xsl"),
            "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
            "<xsl:variable name=\"filler\" select=\"concat(CDS/CD[1]/ARTIST, substring('"
                + QByteArray(1000, 'x') + "', 1, 1000))\"/>"
            "<xsl:template match=\"/\"><html><body><xsl:call-template name=\"p\"><xsl:with-param name=\"n\" "
            "select=\"1\"/></xsl:call-template></body></html></xsl:template>"
            "<xsl:template name=\"p\"><xsl:param name=\"n\"/><xsl:if test=\"$n &lt;= "
                + QByteArray::number(count)
                + "\"><p>Paragraph <xsl:value-of select=\"$n\"/>: <xsl:value-of select=\"$filler\"/></p>"
                  "<xsl:call-template name=\"p\"><xsl:with-param name=\"n\" select=\"$n + 1\"/></xsl:call-template>"
                  "</xsl:if></xsl:template></xsl:stylesheet>");
    }
    // Answers the next print dialog with its printer: the PDF file path.
    static void PrintTo(const QString &path)
    {
        // Call this before the click that prints. The path stays set until the fixture is
        // destroyed or another call replaces it.
        CPrintSupport::Shared().SetPdfOutput(path);
        TestSupport::OnModal<QPrintDialog>([](QPrintDialog *dialog) { dialog->accept(); });
    }
    // Answers the next file dialog with this file, or cancels it for an empty path.
    static void AnswerFileDialog(const QString &path)
    {
        // The path is captured by value, because the handler runs after this function has
        // returned.
        TestSupport::OnModal<QFileDialog>([path](QFileDialog *dialog) {
            if (path.isEmpty()) {
                dialog->reject();
                return;
            }
            ChooseFile(dialog, path);
        });
    }

    // Declared before the dialog, so it is destroyed after it: the dialog is built on this
    // fixture's document and frame.
    CMainWindowFixture fixture{kItems};
    std::unique_ptr<CXslPrintDlg> m_pDialog;
};

TEST_F(XslPrintTest, FirstUseShowsTheDefaultTemplateOverTheListedItemsInListOrder)
{
    Open();
    EXPECT_EQ(m_pDialog->windowTitle(), S("Print all posts using a XSL file"));
    EXPECT_EQ(TemplateText(), CProgramInfo().GetTemplatesDir() + S("print_all_details.xsl"));
    const QString text = PreviewText();
    const qsizetype amber = text.indexOf(S("Amber Coast"));
    const qsizetype milo = text.indexOf(S("Milo Wren"));
    const qsizetype zora = text.indexOf(S("Zora Vale"));
    // Only the first position needs a check against -1. The two comparisons after it put Milo and
    // Zora behind it, so neither can be -1.
    EXPECT_NE(amber, -1);
    EXPECT_LT(amber, milo);
    EXPECT_LT(milo, zora);
    EXPECT_FALSE(text.contains(S("Gone Band")));
    // No media type: the facts line starts with the year, not with a comma.
    EXPECT_TRUE(text.contains(S("\n2004, Pop"))) << text.toStdString();
    EXPECT_FALSE(text.contains(S(", 2004")));
}

TEST_F(XslPrintTest, ChosenTemplateIsStoredAtOnceAndUsedNextTime)
{
    const QString counting = WriteTemplate(S("counting.xsl"), kCountingTemplate);
    Open();
    const QString original = TemplateText();

    // A cancelled file dialog must change neither the field nor the stored setting.
    AnswerFileDialog(QString());
    Click(S("..."));
    EXPECT_EQ(TemplateText(), original);
    EXPECT_EQ(fixture.Settings().PrintXsl(), original);

    AnswerFileDialog(counting);
    Click(S("..."));
    EXPECT_EQ(TemplateText(), counting);
    EXPECT_EQ(fixture.Settings().PrintXsl(), counting);
    // Read without a wait, so the new template has to be applied by the time the click returns.
    EXPECT_TRUE(PreviewText().contains(S("Posts: 3")));

    // The first dialog is destroyed before the second is made, so the second can know the template
    // only from the settings.
    m_pDialog.reset();
    Open();
    EXPECT_EQ(TemplateText(), counting);
    EXPECT_TRUE(PreviewText().contains(S("Posts: 3")));
}

TEST_F(XslPrintTest, FailingTemplateShowsAReadableErrorNamingIt)
{
    // The start tag is never closed, so the template cannot be parsed. Open() still expects
    // previewRefreshed, which means that a failure has to emit it too.
    fixture.Settings().SetPrintXsl(WriteTemplate(S("broken_print.xsl"), "<xsl:stylesheet version=\"1.0\""));
    Open();
    EXPECT_TRUE(PreviewText().contains(S("broken_print.xsl")));
    EXPECT_FALSE(PreviewText().contains(S("Zora Vale")));
}

TEST_F(XslPrintTest, PrintClosesTheDialogAndPrintPreviewDoesNot)
{
    Open();
    bool previewed = false;
    TestSupport::OnModal<QPrintPreviewDialog>([&](QPrintPreviewDialog *dialog) {
        previewed = true;
        dialog->reject();
    });
    // Closing the print preview must leave the dialog open, so that the same dialog can print
    // next.
    Click(S("P&rint Preview"));
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(m_pDialog->isVisible());

    const QString pdf = fixture.Path(S("all.pdf"));
    PrintTo(pdf);
    Click(S("&Print"));
    EXPECT_FALSE(m_pDialog->isVisible());
    EXPECT_EQ(m_pDialog->result(), QDialog::Accepted);
    const QStringList pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.at(0).contains(S("Amber Coast")));
    EXPECT_TRUE(pages.at(0).contains(S("Zora Vale")));
    // The page number is the last line of text on a printed page.
    EXPECT_EQ(LastLine(pages.at(0)), S("1"));
}

TEST_F(XslPrintTest, MenuCommandOpensTheDialog)
{
    QString title;
    // trigger() returns only after the dialog has closed, so the handler takes the title and
    // rejects it. This test does without Open(), and m_pDialog stays null.
    TestSupport::OnModal<CXslPrintDlg>([&](CXslPrintDlg *dialog) {
        title = dialog->windowTitle();
        dialog->reject();
    });
    FindMenuAction(fixture.Frame(), {S("&File"), S("&Print"), S("All Posts Using XSL")})->trigger();
    EXPECT_EQ(title, S("Print all posts using a XSL file"));
}

} // namespace

TEST_F(XslPrintTest, CancelWhileTheTemplateRunsStopsItAndLeavesTheDialogUsable)
{
    const QString slow = WriteTemplate(S("slow.xsl"), RunawayTemplate());
    fixture.Settings().SetPrintXsl(slow);
    QString stage;
    // Registered before Open(), because the template starts to run while the dialog opens. Open()
    // also waits for previewRefreshed, so a cancelled run has to emit it as well.
    TestSupport::OnModal<QProgressDialog>([&stage](QProgressDialog *progress) {
        stage = progress->labelText();
        QPushButton *cancel = progress->findChild<QPushButton *>();
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    Open();
    QTRY_VERIFY_WITH_TIMEOUT(!stage.isEmpty(), 20000);
    EXPECT_TRUE(stage.contains(S("slow.xsl"))) << stage.toStdString();
    // Waits until the progress dialog is gone: either no modal window is left or the print dialog
    // itself is the active one.
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr
                                 || QApplication::activeModalWidget() == m_pDialog.get(),
                             5000);
    EXPECT_TRUE(PreviewText().isEmpty());
    EXPECT_TRUE(m_pDialog->isVisible());
}

TEST_F(XslPrintTest, LongResultShowsItsFirstPartAndPrintAndPrintPreviewTakeItAll)
{
    fixture.Settings().SetPrintXsl(LongTemplate(600));
    Open();
    QTRY_VERIFY(PreviewText().contains(S("Paragraph 1:")));
    EXPECT_TRUE(PreviewText().contains(S("The preview shows the first part of the result")));
    EXPECT_FALSE(PreviewText().contains(S("Paragraph 600:")));

    // Stays 0 if the print preview or its widget never appears, and then the check for more than
    // 60 pages fails.
    int pages = 0;
    TestSupport::OnModal<QPrintPreviewDialog>([&pages](QPrintPreviewDialog *preview) {
        // Counts the pages 200 ms later, from the preview's own event loop, to give it time to lay
        // them out. With the preview as context object, the timer is dropped if the preview is
        // destroyed first.
        QTimer::singleShot(200, preview, [&pages, preview] {
            if (auto *widget = preview->findChild<QPrintPreviewWidget *>())
                pages = widget->pageCount();
            preview->reject();
        });
    });
    Click(S("P&rint Preview"));
    // The preview's first part fits on some twenty pages; all of it takes far more.
    EXPECT_GT(pages, 60);

    const QString pdf = fixture.Path(S("long.pdf"));
    PrintTo(pdf);
    Click(S("&Print"));
    const QStringList printed = PdfPages(pdf);
    EXPECT_EQ(printed.size(), pages);
    // Page index 0 must end in "1", index 1 in "2" and so on, so a missing or repeated page shows
    // up here.
    for (int page = 0; page < printed.size(); ++page)
        EXPECT_EQ(LastLine(printed.at(page)), QString::number(page + 1));
    EXPECT_TRUE(printed.join(QLatin1Char('\n')).contains(S("Paragraph 600:")));
}

TEST_F(XslPrintTest, CancelWhilePrintingLeavesNoFileAndTheDialogAsItWas)
{
    // About two million characters, so that printing lasts long enough for its progress dialog to
    // appear and be cancelled.
    fixture.Settings().SetPrintXsl(LongTemplate(2000));
    Open();
    QTRY_VERIFY(PreviewText().contains(S("Paragraph 1:")));
    const QString preview = PreviewText();

    const QString pdf = fixture.Path(S("cancelled.pdf"));
    PrintTo(pdf);
    QString stage;
    TestSupport::OnModal<QProgressDialog>([&stage](QProgressDialog *progress) {
        stage = progress->labelText();
        QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
    });
    Click(S("&Print"));
    // Also fails when no progress dialog came up, since stage is then still empty.
    EXPECT_TRUE(stage.startsWith(S("Printing page "))) << stage.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // The wildcards and the Hidden flag also catch a partly written file under a longer or dotted
    // name.
    EXPECT_EQ(QDir(QFileInfo(pdf).absolutePath()).entryList({S("*cancelled.pdf*")}, QDir::Files | QDir::Hidden),
              QStringList());
    EXPECT_TRUE(m_pDialog->isVisible());
    EXPECT_EQ(PreviewText(), preview);
}
