/*
 * Exports the listed posts as XML through the File menu and reads the file back to compare its
 * titles with the list. The export must follow what the list shows at that moment, both its order
 * and its scope, so it is run once on a sorted list and once on the recycle bin. The other test
 * covers a target that cannot be written and a program started without a catalog.
 */
#include "Utf8.h"
#include "gui_MainWindowFixture.h"
#include "gui_SamplePosts.h"
#include "gui_FileCommands.h"
#include "gui_FileDialogs.h"
#include "gui_modal.h"

#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "settings/Settings.h"
#include "views/ItemListCtrl.h"
#include "views/LeftView.h"
#include "views/SortHeaderCtrl.h"
#include "views/TopView.h"

#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QTest>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

using TestSupport::S;

const QList<FixtureItem> kItems = SamplePosts({SamplePost::NorthernLights, SamplePost::Tide, SamplePost::Harbour, SamplePost::Binned});

// The TITLE of every CD, in file order.
QStringList ExportedTitles(const QString &path)
{
    // Problems come back as a list with one entry, a marker for a file that cannot be opened or
    // the parser's message for bad XML, so a failed comparison prints the cause.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {S("<no file>")};
    QXmlStreamReader xml(&file);
    QStringList titles;
    int depth = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            // The root is depth 1, a CD 2 and its own fields 3, so a TITLE nested deeper inside a
            // CD is not taken.
            if (depth == 3 && xml.name() == QLatin1String("TITLE")) {
                titles << xml.readElementText();
                // readElementText also consumes the end tag, so the branch below never sees it.
                // Without this step the next CD would count as depth 3 and its TITLE as 4, and it
                // would be missed.
                --depth;
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    return xml.hasError() ? QStringList{xml.errorString()} : titles;
}

class XmlExportCommandTest : public ::testing::Test
{
protected:
    XmlExportCommandTest() { fixture.Start(); }

    CMainFrame &Frame() { return fixture.Frame(); }
    void Export(const QString &path)
    {
        std::function<void(QMessageBox *)> replace;
        // Checked before the export, because the question appears only for an existing file.
        // Otherwise replace stays empty and no answer is prepared.
        if (QFileInfo::exists(path)) // the dialog asks before replacing a file
            replace = [](QMessageBox *box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); };
        RunOnFile(Frame(), {S("&File"), S("&Export as"), S("&XML Format")}, path, replace);
    }

    CMainWindowFixture fixture{kItems};
};

TEST_F(XmlExportCommandTest, WritesTheListedItemsInTheListsOrder)
{
    // Sorted by title as the user sorts it (descending on this first click), unlike the
    // catalog's default order by artist.
    CSortHeaderCtrl &header = Frame().List().List().Header();
    // The column is looked up by its heading, so the test does not depend on the order of the
    // columns.
    int titleColumn = -1;
    for (int i = 0; i < header.count(); ++i)
        if (header.model()->headerData(i, Qt::Horizontal).toString() == S("Title"))
            titleColumn = i;
    ASSERT_NE(titleColumn, -1);
    ClickHeader(header, titleColumn);
    const QStringList listed = ColumnTexts(Frame().List().List(), titleColumn);
    ASSERT_EQ(listed, QStringList({S("Tide"), S("Northern Lights"), S("Harbour")}));

    const QString path = fixture.Path(S("list.xml"));
    Export(path);
    EXPECT_EQ(ExportedTitles(path), listed);

    // Exported again from the recycle bin, over the first file.
    ClickTreeNode(Frame().Tree(), FindTreeNode(Frame().Tree(), S("Recycle Bin")));
    Export(path);
    // Binned alone: the second export has replaced the earlier content and not added to it.
    EXPECT_EQ(ExportedTitles(path), QStringList({S("Binned")}));
}

TEST_F(XmlExportCommandTest, FailureIsReportedAndLeavesNoFile)
{
    // A target inside a plain file cannot be written (not even by root). Without an open
    // catalog the command is off altogether.
    const QString plain = fixture.Path(S("plain.txt"));
    {
        QFile file(plain);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Uses the plain file as if it were a folder.
    const QString path = plain + S("/none.xml");
    const QString told = MessageOnFile(Frame(), {S("&File"), S("&Export as"), S("&XML Format")}, path);
    EXPECT_TRUE(told.contains(S("none.xml"))) << told.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));

    fixture.Stop();
    // Set between Stop and Start, so that the restarted program looks for a catalog that does not
    // exist and comes up without one.
    fixture.Settings().SetLastDatabase(fixture.Path(S("missing.muf")));
    fixture.Start();
    ASSERT_EQ(fixture.Doc().GetDatabase(), nullptr);
    EXPECT_FALSE(FindMenuAction(Frame(), {S("&File"), S("&Export as"), S("&XML Format")})->isEnabled());
}

} // namespace
