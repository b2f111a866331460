/*
 * Runs the main window on a small catalog and checks the page its detail pane shows for an item,
 * along with the error page, the cover image and printing. A test first prepares what the window
 * reads at start, such as a stylesheet setting or a cover path, then calls Start() and waits for
 * text on the page. The page is filled some time after a selection, so tests poll for it. Modal
 * dialogs are answered by handlers that have to be armed before the menu action runs.
 */
#include "Utf8.h"
#include "TestSupport.h"
#include "gui_MainWindowFixture.h"
#include "gui_SamplePosts.h"
#include "gui_Keyboard.h"
#include "gui_modal.h"

#include "assist/PreferencesDlg.h"
#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "output/PrintSupport.h"
#include "settings/Settings.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"
#include "views/BottomView.h"
#include "views/ItemListCtrl.h"
#include "views/ItemListModel.h"
#include "views/LeftView.h"
#include "views/TopView.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

using TestSupport::S;

const QList<FixtureItem> kItems = SamplePosts({SamplePost::NorthernLights, SamplePost::Tide, SamplePost::Binned});

// A stylesheet the engine cannot parse.
const char kBrokenSheet[] = "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><oops>";

class DetailPaneTest : public ::testing::Test
{
protected:
    // Shared() outlives the test, so the PDF path set by the printing test is taken back here.
    ~DetailPaneTest() override { CPrintSupport::Shared().SetPdfOutput(QString()); }

    CMainWindowFixture fixture{kItems};

    CMainFrame &Frame() { return fixture.Frame(); }
    CBottomView &Pane() { return Frame().Detail(); }
    CItemListCtrl &ListCtrl() { return Frame().List().List(); }
    QString PageText() { return Pane().toPlainText(); }
    void ClickFolder(const QString &text) { ClickTreeNode(Frame().Tree(), FindTreeNode(Frame().Tree(), text)); }
    // A failed ASSERT leaves this function but not the test that called it. Callers with a dialog
    // therefore check a flag that their handler sets.
    void Trigger(const QStringList &path)
    {
        QAction *action = FindMenuAction(Frame(), path);
        ASSERT_NE(action, nullptr) << path.join(QLatin1Char('>')).toStdString();
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
    // The id of the item with this title, from the catalog itself.
    qint32 ItemId(const QString &title)
    {
        CStatement stmt =
            fixture.Doc().GetDatabase()->Prepare(QStringLiteral("SELECT music_id FROM music WHERE title = ?"));
        // Parameters count from 1, columns from 0. A title that matches no row gives -1, the same
        // id that stands for no selection.
        stmt.BindText(1, title);
        return stmt.Next() ? stmt.ColumnInt(0) : -1;
    }
    // Gives the item a front cover stored with its full path.
    void SetFrontImage(const QString &title, const QString &path)
    {
        // Writes through a connection of its own, not the document's. Its callers run it before
        // Start(), so the first page is already built from the new value.
        std::unique_ptr<CDatabase> db;
        ASSERT_TRUE(CDatabaseEx::OpenDatabase(db, fixture.CatalogPath(), fixture.Settings().CatalogPassword()));
        CStatement stmt = db->Prepare(QStringLiteral("UPDATE music SET frontimage = ? WHERE title = ?"));
        ASSERT_TRUE(stmt.BindText(1, path) && stmt.BindText(2, title) && stmt.Execute());
    }
};

TEST_F(DetailPaneTest, ShowsThePageOfTheSelectedItem)
{
    fixture.Start();
    QTRY_VERIFY(PageText().contains(S("Amber Coast")));
    EXPECT_TRUE(PageText().contains(S("Tide")));

    ClickRow(ListCtrl(), 1);
    QTRY_VERIFY(PageText().contains(S("Northern Lights")));
    // The wait above has seen the new page arrive, so the old title can be checked without another
    // wait.
    EXPECT_FALSE(PageText().contains(S("Tide")));
}

TEST_F(DetailPaneTest, RecycleBinItemShowsOnlyFromTheRecycleBin)
{
    fixture.Start();
    const qint32 binned = ItemId(S("Binned"));
    ASSERT_NE(binned, -1);

    // Wait for a filled page first: the check for an empty one would otherwise pass before
    // anything had been shown.
    QTRY_VERIFY(PageText().contains(S("Amber Coast")));
    // The id goes straight to the pane, without a click in the list.
    Pane().OnSelChanged(binned);
    QTRY_VERIFY(PageText().isEmpty());

    ClickFolder(S("Recycle Bin"));
    QTRY_VERIFY(PageText().contains(S("Binned")));

    // No selection, and a live item asked for from the recycle bin: blank.
    for (const qint32 id : {qint32(-1), ItemId(S("Tide"))}) {
        // Each round starts again from a filled page, so the blank one must come from the id under
        // test and not from the round before.
        Pane().OnSelChanged(binned);
        QTRY_VERIFY(PageText().contains(S("Binned")));
        Pane().OnSelChanged(id);
        QTRY_VERIFY(PageText().isEmpty());
    }
}

TEST_F(DetailPaneTest, QuickSelectionChangesShowTheLastItem)
{
    fixture.Start();
    QTRY_VERIFY(!PageText().isEmpty());
    Pane().OnSelChanged(ItemId(S("Tide")));
    // No wait between the two calls: the second selection arrives while the page of the first may
    // still be on its way. CurrentItem() has to follow at once, the page text may take longer.
    Pane().OnSelChanged(ItemId(S("Northern Lights")));
    EXPECT_EQ(Pane().CurrentItem(), ItemId(S("Northern Lights")));
    QTRY_VERIFY(PageText().contains(S("Northern Lights")));
}

TEST_F(DetailPaneTest, BrokenStylesheetShowsAnErrorPageNamingIt)
{
    const QString sheet = fixture.Path(S("broken_view.xsl"));
    TestSupport::WriteFile(sheet, kBrokenSheet);
    // Set before Start(), so the very first page is made with the broken sheet.
    fixture.Settings().SetItemDetailView(sheet);

    fixture.Start();
    QTRY_VERIFY(PageText().contains(S("broken_view.xsl")));
    EXPECT_FALSE(PageText().contains(S("Amber Coast")));
}

TEST_F(DetailPaneTest, TemplateChosenInPreferencesReplacesTheErrorPageAtOnce)
{
    // Kept before the setting is overwritten; the handler types this path back into the dialog.
    const QString good = fixture.Settings().ItemDetailView();
    const QString sheet = fixture.Path(S("broken_view.xsl"));
    TestSupport::WriteFile(sheet, kBrokenSheet);
    fixture.Settings().SetItemDetailView(sheet);
    fixture.Start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return PageText().contains(S("broken_view.xsl")); }));

    bool typed = false;
    HandleNextModalOf<CPreferencesDlg>([&typed, &good](CPreferencesDlg *dlg) {
        auto *path = dlg->findChild<QLineEdit *>(S("templatePath"));
        // Without the field the dialog must still be closed, or its modal loop would hold up
        // Trigger(). typed then stays false and the test fails after the call.
        if (!path)
            return dlg->reject();
        TestSupport::ReplaceText(path, good);
        typed = true;
        // Return has to end the dialog, as this handler calls no accept() of its own.
        TestSupport::PressKey(Qt::Key_Return);
    }, OtherModals::Pass);
    Trigger({S("&View"), S("&Preferences")});
    ASSERT_TRUE(typed);
    // No other post is chosen: the one on display is shown with the new template.
    EXPECT_TRUE(QTest::qWaitFor([this] { return PageText().contains(S("Zora Vale")) || PageText().contains(S("Amber Coast")); }));
    EXPECT_FALSE(PageText().contains(S("broken_view.xsl")));
}

TEST_F(DetailPaneTest, RunawayStoredStylesheetLeavesTheWindowWorkingAndEndsInAnErrorPage)
{
    // Calls itself twice per level: it would run for ages. Stored as the setting, it runs at start.
    const QString sheet = fixture.Path(S("runaway_view.xsl"));
    // A call with n makes two with n - 1, down to 0: n = 2 gives 1 + 2 + 4 = 7 calls, n = 80 gives
    // 2^81 - 1. The nesting is never deeper than 81 calls, so it is the running time that
    // explodes, not the depth.
    TestSupport::WriteFile(sheet, "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
                                  "<xsl:template match=\"/\"><html><body><xsl:call-template name=\"t\"><xsl:with-param name=\"n\" "
                                  "select=\"80\"/></xsl:call-template></body></html></xsl:template>"
                                  "<xsl:template name=\"t\"><xsl:param name=\"n\"/><xsl:if test=\"$n &gt; 0\">"
                                  "<xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
                                  "<xsl:call-template name=\"t\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
                                  "</xsl:if></xsl:template></xsl:stylesheet>");
    fixture.Settings().SetItemDetailView(sheet);

    fixture.Start();
    // While the template runs, the list still follows the keyboard.
    TestSupport::FocusOn(&ListCtrl());
    // Read before the key press, so the check does not depend on which row is current at start.
    const int row = ListCtrl().currentIndex().row();
    TestSupport::PressKey(Qt::Key_Down);
    EXPECT_EQ(ListCtrl().currentIndex().row(), row + 1);
    // Waits longer than the five seconds of a plain QTRY_VERIFY, since the template runs for a
    // while before it is stopped.
    QTRY_VERIFY_WITH_TIMEOUT(PageText().contains(S("was stopped")), 15000);
    EXPECT_TRUE(PageText().contains(S("runaway_view.xsl")));
}

TEST_F(DetailPaneTest, CoverImageOfTheItemIsDrawn)
{
    // PNG keeps colours exactly, which the comparison with pure red below relies on.
    const QString cover = fixture.Path(S("cover.png"));
    QImage red(32, 32, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(cover));
    SetFrontImage(S("Tide"), cover);

    fixture.Start();
    QTRY_VERIFY(PageText().contains(S("Tide")));
    const QImage shot = Pane().viewport()->grab().toImage();
    bool found = false;
    // Every second pixel in both directions is enough: any solid red block of 2 by 2 pixels or
    // more is hit. A cover drawn at its full 32 by 32 gives 256 hits, and the first one ends both
    // loops.
    for (int y = 0; y < shot.height() && !found; y += 2)
        for (int x = 0; x < shot.width() && !found; x += 2)
            found = shot.pixelColor(x, y) == QColor(Qt::red);
    EXPECT_TRUE(found) << "no pixel of the cover on the page";
}

TEST_F(DetailPaneTest, CoverFileThatIsGoneLeavesNoBrokenImage)
{
    // No file is ever written at this path.
    SetFrontImage(S("Tide"), fixture.Path(S("gone.png")));
    fixture.Start();
    QTRY_VERIFY(PageText().contains(S("Tide")));
    // Checked after the item's text has arrived, as a page still blank would have no image tag
    // either.
    EXPECT_FALSE(Pane().toHtml().contains(S("<img"))) << Pane().toHtml().toStdString();
}

TEST_F(DetailPaneTest, PrintCurrentPostPrintsThePageAfterThePrintDialog)
{
    fixture.Start();
    QTRY_VERIFY(PageText().contains(S("Amber Coast")));
    const QString pdf = fixture.Path(S("post.pdf"));
    CPrintSupport::Shared().SetPdfOutput(pdf);
    bool asked = false;
    HandleNextModalOf<QPrintDialog>([&](QPrintDialog *dialog) {
        asked = true;
        dialog->accept();
    }, OtherModals::Pass);
    Trigger({S("&File"), S("&Print"), S("&Current Post")});
    EXPECT_TRUE(asked);
    // QFileInfo gives size 0 for a missing file too, so this covers both no file and an empty one.
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(DetailPaneTest, PrintPreviewOpensOnTheBlankPageToo)
{
    fixture.Start();
    // The id -1 selects nothing and blanks the page.
    Pane().OnSelChanged(-1);
    bool previewed = false;
    HandleNextModalOf<QPrintPreviewDialog>([&](QPrintPreviewDialog *dialog) {
        previewed = true;
        // Ends the modal loop so that Trigger() can return.
        dialog->reject();
    }, OtherModals::Pass);
    Trigger({S("&File"), S("Print Pre&view"), S("&Current Post")});
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(PageText().isEmpty());
}

} // namespace
