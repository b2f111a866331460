/*
 * Drives the list output dialog with simulated clicks and checks its results in three places: the
 * column check list, the on-screen preview and the HTML file at CListOutputDlg::PreviewPath(). The
 * fixture starts a main window on four sample posts; Open() then builds a dialog over that
 * window's document, and the helpers read or click the dialog opened last. Open() therefore has to
 * run before any helper that touches the dialog. Tests that meet a further modal dialog register
 * its handler before the click that opens it. The long-list test builds its own window, because it
 * needs more posts than the preview shows.
 */
#include "Utf8.h"
#include "gui_MainWindowFixture.h"
#include "gui_SamplePosts.h"
#include "gui_Mnemonics.h"
#include "gui_FileDialogs.h"
#include "gui_modal.h"

#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "output/CheckListCtrl.h"
#include "output/ListOutputDlg.h"
#include "output/PrintSupport.h"
#include "views/ItemListCtrl.h"
#include "views/LeftView.h"
#include "views/SortHeaderCtrl.h"
#include "views/TopView.h"
#include "gui_Keyboard.h"
#include "gui_PdfText.h"

#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace GuiTestSupport;
using TestSupport::ButtonWithText;

namespace {

using TestSupport::S;

// Three live posts and one in the recycle bin; the row counts below rely on this split. One artist
// name holds an ampersand, which shows whether the HTML is escaped.
const QList<FixtureItem> kItems = SamplePosts({SamplePost::NorthernLights, SamplePost::Tide, SamplePost::MiloHarbour, SamplePost::Binned});

QString ReadFile(const QString &path)
{
    // A file that cannot be opened reads as an empty string, just like an empty file. Latin-1
    // turns each byte into one character, so searches for ASCII text work whatever other bytes the
    // file holds.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

class ListOutputTest : public ::testing::Test
{
protected:
    ListOutputTest() { fixture.Start(); }
    // The PDF path sits in the shared print support object, which outlives the test. Clearing it
    // here keeps later tests from printing into this test's file, even when an ASSERT ends the
    // body early.
    ~ListOutputTest() override { CPrintSupport::Shared().SetPdfOutput(QString()); }

    // The dialog as the frame's command opens it, shown without a modal loop of its own.
    CListOutputDlg &Open(CListOutputDlg::Mode mode = CListOutputDlg::PrintMode)
    {
        // The layout is stored before the dialog is constructed from the document, so that the
        // dialog can start from the columns as they stand on screen.
        Frame().List().StoreLayout();
        // On a second call the new dialog is built first and the assignment then destroys the
        // previous one, so references into an earlier dialog are dead after this line.
        m_pDialog = std::make_unique<CListOutputDlg>(fixture.Doc(), mode, &Frame());
        m_pDialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_pDialog.get()));
        return *m_pDialog;
    }
    CMainFrame &Frame() { return fixture.Frame(); }
    // These lookups take the first child of the type that findChild meets. A second line edit or
    // text browser added to the dialog could change which widget the tests work on.
    CCheckListCtrl &Columns() { return *m_pDialog->findChild<CCheckListCtrl *>(); }
    QLineEdit &WidthBox() { return *m_pDialog->findChild<QLineEdit *>(); }
    QTextBrowser &Preview() { return *m_pDialog->findChild<QTextBrowser *>(); }
    QString PreviewFile() { return ReadFile(CListOutputDlg::PreviewPath()); }
    void Click(const QString &text) { TestSupport::ClickButton(m_pDialog.get(), text); }
    void ChooseRow(int row) { ClickRow(Columns(), row); }
    // A click on the row's check mark, where the user would click.
    void ClickCheck(int row)
    {
        CCheckListCtrl &list = Columns();
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.rect = list.visualItemRect(list.item(row));
        // The style leaves room for a check mark only when this feature is set; without it the
        // rectangle asked for below would be empty. The result is in viewport coordinates, like
        // the item rectangle, so the click goes to the viewport and not to the list widget.
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        const QRect mark = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &list);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, mark.center());
    }
    QStringList RowTexts()
    {
        QStringList texts;
        for (int row = 0; row < Columns().count(); ++row)
            texts << Columns().item(row)->text();
        return texts;
    }
    // Keeps the row order, so the result can also be compared with the order of the columns in the
    // output.
    QStringList CheckedTexts()
    {
        QStringList texts;
        for (int row = 0; row < Columns().count(); ++row)
            if (Columns().IsChecked(row))
                texts << Columns().item(row)->text();
        return texts;
    }
    // Walks the visual positions and maps each to its logical section, so a moved column is listed
    // where the user sees it.
    QStringList ListHeaderTitles()
    {
        CSortHeaderCtrl &header = Frame().List().List().Header();
        QStringList titles;
        for (int visual = 0; visual < header.count(); ++visual)
            titles << header.model()->headerData(header.logicalIndex(visual), Qt::Horizontal).toString();
        return titles;
    }

    // Declared before the dialog so that it is destroyed after it: the dialog is a child of the
    // frame and refers to the document, and both must still exist when the dialog goes.
    CMainWindowFixture fixture{kItems};
    std::unique_ptr<CListOutputDlg> m_pDialog;
};

TEST_F(ListOutputTest, StartsFromTheListsColumnsAndPreviewsItsItems)
{
    const QStringList shown = ListHeaderTitles();
    ASSERT_FALSE(shown.isEmpty());
    Open();

    EXPECT_EQ(m_pDialog->windowTitle(), S("Print List"));
    EXPECT_EQ(CheckedTexts(), shown);
    EXPECT_EQ(RowTexts().mid(0, int(shown.size())), shown); // shown columns first
    EXPECT_EQ(Columns().count(), fixture.Doc().GetColumnTable().Count());
    EXPECT_EQ(Columns().currentRow(), 0);
    EXPECT_FALSE(WidthBox().text().isEmpty());
    for (const char *text : {"Zora Vale", "Tide", "Milo & Wren"})
        EXPECT_TRUE(Preview().toPlainText().contains(S(text))) << text;
    EXPECT_FALSE(Preview().toPlainText().contains(S("Binned")));
    // The plain text of the browser shows the ampersand itself while the file holds its escaped
    // form, hence the two spellings in this test.
    EXPECT_TRUE(PreviewFile().contains(S("Milo &amp; Wren")));
}

TEST_F(ListOutputTest, RecycleBinListsOnlyTheDeletedItems)
{
    // The folder is picked before Open(), because the dialog takes over what the list is showing
    // at that moment.
    ClickTreeNode(Frame().Tree(), FindTreeNode(Frame().Tree(), S("Recycle Bin")));
    Open();
    EXPECT_TRUE(Preview().toPlainText().contains(S("Binned")));
    EXPECT_FALSE(Preview().toPlainText().contains(S("Tide")));
}

TEST_F(ListOutputTest, NoColumnCheckedGivesOneEmptyRowPerItem)
{
    Open();
    const int checked = int(CheckedTexts().size());
    // The checked columns fill the first rows, so clicking that many rows from the top clears them
    // all. The number is taken beforehand because it shrinks with each click.
    for (int row = 0; row < checked; ++row)
        ClickCheck(row);
    ASSERT_TRUE(CheckedTexts().isEmpty());

    const QString html = PreviewFile();
    EXPECT_TRUE(html.contains(S("<TABLE width=\"0px\""))) << html.toStdString();
    EXPECT_EQ(html.count(S("<TR></TR>")), 1 + 3); // the header row and the three live items
    EXPECT_FALSE(html.contains(S("<TD")));
}

TEST_F(ListOutputTest, CheckingAColumnAddsItToThePreview)
{
    Open();
    const int row = int(CheckedTexts().size()); // the first hidden column
    const QString title = Columns().item(row)->text();
    EXPECT_FALSE(PreviewFile().contains(S("<B>%1</B>").arg(title)));
    ClickCheck(row);
    EXPECT_TRUE(Columns().IsChecked(row));
    EXPECT_TRUE(PreviewFile().contains(S("<B>%1</B>").arg(title)));
}

TEST_F(ListOutputTest, MovingRefreshesThePreviewOnlyForACheckedColumn)
{
    Open();
    // The second unchecked row, so that moving it up only swaps it with another unchecked one.
    // With three columns checked in rows 0 to 2 this is row 4, which goes to row 3.
    const int hidden = int(CheckedTexts().size()) + 1;
    const QString hiddenTitle = Columns().item(hidden)->text();
    // With the file gone, its mere existence tells whether the dialog has written the preview
    // again.
    ASSERT_TRUE(QFile::remove(CListOutputDlg::PreviewPath()));

    ChooseRow(hidden);
    Click(S("Move &Up"));
    EXPECT_EQ(Columns().item(hidden - 1)->text(), hiddenTitle);
    EXPECT_EQ(Columns().currentRow(), hidden - 1);
    EXPECT_FALSE(QFileInfo::exists(CListOutputDlg::PreviewPath()));

    const QStringList before = CheckedTexts();
    ChooseRow(0);
    Click(S("Move &Down"));
    const QStringList after = CheckedTexts();
    // Guards the at(1) calls below, which need two checked columns to swap.
    ASSERT_GE(before.size(), 2);
    EXPECT_EQ(after.at(0), before.at(1));
    EXPECT_EQ(after.at(1), before.at(0));
    const QString html = PreviewFile();
    EXPECT_LT(html.indexOf(S("<B>%1</B>").arg(after.at(0))), html.indexOf(S("<B>%1</B>").arg(after.at(1))));

    // The first row cannot go up, nor the last down.
    ChooseRow(0);
    Click(S("Move &Up"));
    EXPECT_EQ(CheckedTexts(), after);
}

// Zero and negative widths pass through to the HTML unchanged; nothing clamps or rejects them.
TEST_F(ListOutputTest, SetWritesTheTypedWidthAsItIs)
{
    Open();
    for (const char *width : {"123", "0", "-5"}) {
        ChooseRow(0);
        TestSupport::ReplaceText(&WidthBox(), S(width));
        Click(S("S&et"));
        EXPECT_TRUE(PreviewFile().contains(S("<TD width=\"%1\" bgcolor").arg(S(width)))) << width;
        // Leaving the row and coming back makes the box show the width kept for the column, not
        // just the text typed a moment ago.
        ChooseRow(1);
        ChooseRow(0);
        EXPECT_EQ(WidthBox().text(), S(width));
    }
}

TEST_F(ListOutputTest, ShowGridlinesSwitchesTheBorder)
{
    Open();
    EXPECT_TRUE(PreviewFile().contains(S("border=\"0\"")));
    auto *gridlines = m_pDialog->findChild<QCheckBox *>();
    const QPoint mark(8, gridlines->height() / 2); // the box stretches past its text
    QTest::mouseClick(gridlines, Qt::LeftButton, Qt::NoModifier, mark);
    EXPECT_TRUE(PreviewFile().contains(S("border=\"1\"")));
    QTest::mouseClick(gridlines, Qt::LeftButton, Qt::NoModifier, mark);
    EXPECT_TRUE(PreviewFile().contains(S("border=\"0\"")));
}

TEST_F(ListOutputTest, ChoicesAreNotKeptForTheNextOpening)
{
    Open();
    // A copy, while the later one is a reference to the document's table. Were both references,
    // the comparison would set the table against itself.
    const QVector<ColumnEntry> table = fixture.Doc().GetColumnTable().Entries();
    const QStringList rows = RowTexts();
    ClickCheck(0);
    ChooseRow(1);
    TestSupport::ReplaceText(&WidthBox(), S("7"));
    Click(S("S&et"));
    Click(S("Move &Down"));
    Click(S("&Close"));
    EXPECT_FALSE(m_pDialog->isVisible());

    const QVector<ColumnEntry> &after = fixture.Doc().GetColumnTable().Entries();
    for (int i = 0; i < table.size(); ++i) {
        EXPECT_EQ(after.at(i).shown, table.at(i).shown) << i;
        EXPECT_EQ(after.at(i).order, table.at(i).order) << i;
        EXPECT_EQ(after.at(i).width, table.at(i).width) << i;
    }
    Open();
    EXPECT_EQ(RowTexts(), rows);
}

TEST_F(ListOutputTest, PrintSendsTheTableToThePrinterAndStaysOpen)
{
    Open();
    const QString pdf = fixture.Path(S("list.pdf"));
    CPrintSupport::Shared().SetPdfOutput(pdf);
    // Registered before the click, since the click does not return until the modal print dialog
    // has been closed.
    HandleNextModalOf<QPrintDialog>([](QPrintDialog *dialog) { dialog->accept(); }, OtherModals::Pass);
    Click(S("&Print"));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    EXPECT_TRUE(m_pDialog->isVisible());
}

TEST_F(ListOutputTest, ExportModeSavesTheTableUnderTheChosenName)
{
    Open(CListOutputDlg::ExportMode);
    EXPECT_EQ(m_pDialog->windowTitle(), S("Export List"));
    EXPECT_FALSE(ButtonWithText(m_pDialog.get(), S("Print Previe&w"))->isVisible());
    EXPECT_FALSE(ButtonWithText(m_pDialog.get(), S("P&age Setup"))->isVisible());

    const QString target = fixture.Path(S("list.html"));
    // Capturing the target by reference works because the handler runs inside the click below,
    // while the variable is still alive.
    HandleNextModalOf<QFileDialog>([&](QFileDialog *dialog) {
        ChooseFile(dialog, target);
    }, OtherModals::Pass);
    Click(S("&Save As"));
    const QString saved = ReadFile(target);
    EXPECT_TRUE(saved.startsWith(S("<HTML>")));
    EXPECT_TRUE(saved.contains(S("Northern Lights")));
}

TEST(ListOutputLongListTest, PreviewShowsTheFirstRowsAndTheFileHoldsThemAll)
{
    QList<FixtureItem> items;
    // The literals below fit a preview of 100 rows: 105 posts run from Artist 000 to Artist 104,
    // the preview ends at Artist 099, and the file has 106 rows with the header.
    const int count = CListOutputDlg::kPreviewRows + 5;
    // Padding to three digits makes the alphabetical order the numeric one, so Artist 099 comes
    // right before Artist 100 and the cut falls between them.
    for (int i = 0; i < count; ++i)
        items.append({S("Artist %1").arg(i, 3, 10, QLatin1Char('0')), S("Title %1").arg(i), 2000, S("Pop")});
    CMainWindowFixture fixture(items);
    fixture.Start();
    // Not shown until printing, so the preview and its file have to be complete when the
    // constructor returns.
    CListOutputDlg dialog(fixture.Doc(), CListOutputDlg::PrintMode, &fixture.Frame());

    const QString preview = dialog.findChild<QTextBrowser *>()->toPlainText();
    EXPECT_TRUE(preview.contains(S("Artist 099")));
    EXPECT_FALSE(preview.contains(S("Artist 100")));
    EXPECT_TRUE(preview.contains(S("first %1 of %2 posts").arg(CListOutputDlg::kPreviewRows).arg(count)));
    const QString html = ReadFile(CListOutputDlg::PreviewPath());
    EXPECT_EQ(html.count(S("</TR>")), 1 + count);
    EXPECT_TRUE(html.contains(S("Artist 104")));
    // The header row is the table's header, which every printed page repeats.
    QTextTable *table = nullptr;
    // Keeps the first child frame that is a table; the cast gives null for other frames.
    for (QTextFrame *frame : dialog.findChild<QTextBrowser *>()->document()->rootFrame()->childFrames())
        table = table ? table : qobject_cast<QTextTable *>(frame);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->format().headerRowCount(), 1);

    // Printing takes the whole list, beyond the preview.
    dialog.show();
    const QString pdf = fixture.Path(S("long.pdf"));
    CPrintSupport::Shared().SetPdfOutput(pdf);
    HandleNextModalOf<QPrintDialog>([](QPrintDialog *print) { print->accept(); }, OtherModals::Pass);
    QTest::mouseClick(ButtonWithText(&dialog, S("&Print")), Qt::LeftButton);
    // A plain TEST has no fixture destructor to clear the shared path, so it is done by hand.
    CPrintSupport::Shared().SetPdfOutput(QString());
    const QStringList pages = PdfPages(pdf);
    // With a single page, finding the last artist on the last page would say nothing about page
    // breaks.
    ASSERT_GT(pages.size(), 1);
    EXPECT_TRUE(pages.constLast().contains(S("Artist 104")));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(ListOutputTest, MenuCommandsOpenTheDialogWithTheListsCurrentWidths)
{
    CSortHeaderCtrl &header = Frame().List().List().Header();
    // Resizes the leftmost column, whichever logical section that is. The dialog starts on its
    // first row, which is the same column, so its width box must read 222.
    header.resizeSection(header.logicalIndex(0), 222);
    QString title, width;
    HandleNextModalOf<CListOutputDlg>([&](CListOutputDlg *dialog) {
        title = dialog->windowTitle();
        width = dialog->findChild<QLineEdit *>()->text();
        // Closing the dialog ends its modal loop and lets the key press return; the values read
        // from it were copied out before.
        dialog->reject();
    }, OtherModals::Pass);
    PressKey(Frame().List().List(), Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(title, S("Print List"));
    EXPECT_EQ(width, S("222"));

    HandleNextModalOf<CListOutputDlg>([&](CListOutputDlg *dialog) {
        title = dialog->windowTitle();
        dialog->reject();
    }, OtherModals::Pass);
    FindMenuAction(Frame(), {S("&File"), S("&Export as"), S("&HTML Format")})->trigger();
    EXPECT_EQ(title, S("Export List"));
}

TEST_F(ListOutputTest, EachControlHasItsOwnAltLetterInEveryMode)
{
    // Each pass replaces the dialog of the pass before, and the trace adds the mode's number to a
    // failure message.
    for (const auto mode : {CListOutputDlg::PrintMode, CListOutputDlg::ExportMode, CListOutputDlg::CsvMode}) {
        SCOPED_TRACE(int(mode));
        EXPECT_EQ(TestSupport::SharedMnemonics(Open(mode)), QStringList());
    }
}

} // namespace
