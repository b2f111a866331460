/*
 * Imports collections made by other programs, from the File menu down to the database, and
 * compares what the dialog announced with what was stored and shown. Import opens the dialog on a
 * file and hands it to a callback, where Read takes a snapshot of its texts; most expectations are
 * checked on that snapshot once the dialog has closed. The window starts with one post, which the
 * totals from Count include. The last test goes the other way and plans an import of a file that
 * the program has just exported.
 */
#include "Utf8.h"
#include "TestSupport.h"
#include "gui_FileCommands.h"
#include "gui_FileDialogs.h"
#include "gui_Keyboard.h"
#include "gui_ImportDialogFixture.h"
#include "gui_MainWindowFixture.h"
#include "gui_modal.h"

#include "collection/CollectionImport.h"
#include "collection/CollectionImportDlg.h"
#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "settings/Settings.h"
#include "storage/MusicRecord.h"
#include "views/ItemListCtrl.h"
#include "views/LeftView.h"
#include "views/TopView.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

using TestSupport::S;

// The files lie under the folder named by CALYX_FIXTURES; if that is not set, the path is relative
// to the working directory and the file is not likely to be found.
QString Fixture(const char *name)
{
    return QDir(qEnvironmentVariable("CALYX_FIXTURES")).filePath(S("collection/") + S(name));
}

// What the import dialog showed.
struct Seen
{
    QString counts;
    QStringList duplicates;
    bool importEnabled = false;
};

// Copies the texts out, so that they can be checked after the dialog is gone. The counts are found
// by the label's accessible name, and stay empty if no label has it.
Seen Read(CCollectionImportDlg *dialog)
{
    Seen seen;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->accessibleName() == S("Counts"))
            seen.counts = label->text();
    auto *duplicates = dialog->findChild<QListWidget *>();
    for (int i = 0; i < duplicates->count(); ++i)
        seen.duplicates << duplicates->item(i)->text();
    seen.importEnabled = TestSupport::ButtonWithText(dialog, S("&Import"))->isEnabled();
    return seen;
}

class CollectionImportDialogTest : public CImportDialogTest<CCollectionImportDlg>
{
protected:
    // The image folder is set before the window starts, so that covers land where the first test
    // counts them.
    CollectionImportDialogTest()
    {
        fixture.Settings().SetImagePath(fixture.Path(S("images")));
        fixture.Start();
    }

    // File › Import › Collection from Another Program... on path; act runs in the import dialog.
    void Import(const QString &path, const std::function<void(CCollectionImportDlg *)> &act)
    {
        ImportWith(S("Collection from Another Program..."), path, act);
    }
};

} // namespace

TEST_F(CollectionImportDialogTest, PreviewThenImportRefreshesListAndTreeAndCopiesTheCover)
{
    Seen seen;
    QString format;
    Import(Fixture("tellico_music.xml"), [&](CCollectionImportDlg *dialog) {
        seen = Read(dialog);
        for (QLabel *label : dialog->findChildren<QLabel *>())
            if (label->text().startsWith(S("File:")))
                format = label->text();
        TestSupport::ClickButton(dialog, S("&Import"));
    });
    EXPECT_EQ(seen.counts, S("2 new, 0 duplicates: 2 posts will be imported."));
    EXPECT_TRUE(seen.duplicates.isEmpty());
    EXPECT_TRUE(format.contains(S("Format: Tellico (2 posts)"))) << format.toStdString();
    // One post from the fixture and two from the file. The list has to show the same number, which
    // proves that it was refilled after the import.
    EXPECT_EQ(Count(), 3);
    EXPECT_EQ(Frame().List().List().model()->rowCount(), 3);
    EXPECT_NE(FindTreeNode(Frame().Tree(), S("Pink Floyd")), nullptr);
    // Only one cover file is expected for the two posts.
    EXPECT_EQ(QDir(fixture.Path(S("images"))).entryList(QDir::Files).size(), 1);
}

TEST_F(CollectionImportDialogTest, ReimportListsTheDuplicatesAndTheKeyboardTakesThemToo)
{
    Import(Fixture("gcstar_music.gcs"), [](CCollectionImportDlg *dialog) {
        TestSupport::ClickButton(dialog, S("&Import"));
    });
    // One post was there and one came from the file. The second import below needs it stored to
    // find a duplicate.
    ASSERT_EQ(Count(), 2);

    Seen before, after;
    Import(Fixture("gcstar_music.gcs"), [&](CCollectionImportDlg *dialog) {
        before = Read(dialog);
        TestSupport::Activate(dialog);
        auto *duplicatesToo = dialog->findChild<QCheckBox *>();
        // The number of Tab presses is left open, but six is the limit, so a broken tab order
        // fails the check below instead of looping forever.
        for (int tabs = 0; tabs < 6 && QApplication::focusWidget() != duplicatesToo; ++tabs)
            TestSupport::PressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), duplicatesToo);
        TestSupport::PressKey(Qt::Key_Space);
        after = Read(dialog);
        // Enter has to start the import without the button having the focus. If the dialog stays
        // open, it is rejected below so that the test fails and does not hang.
        TestSupport::PressKey(Qt::Key_Return);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "Enter left the dialog open";
            dialog->reject();
        }
    });
    EXPECT_EQ(before.counts, S("0 new, 1 duplicates: 0 posts will be imported."));
    EXPECT_EQ(before.duplicates, QStringList{S("Post 1: The Test Band - Lifelines")});
    EXPECT_FALSE(before.importEnabled);
    EXPECT_EQ(after.counts, S("0 new, 1 duplicates: 1 post will be imported."));
    EXPECT_TRUE(after.importEnabled);
    // The fixture's post, the first import and the duplicate taken on request: the same post is
    // now stored twice.
    EXPECT_EQ(Count(), 3);
}

TEST_F(CollectionImportDialogTest, AFileThatCannotBeImportedIsRefusedWithTheReason)
{
    const QString path = fixture.Path(S("cut.xml"));
    QFile source(Fixture("tellico_music.xml"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    // Only the first 900 bytes of a good file are kept, so the missing end is the one thing wrong
    // with it.
    TestSupport::WriteFile(path, source.read(900));
    const QString told = MessageOnFile(Frame(), {S("&File"), S("&Import"), S("Collection from Another Program...")}, path);
    EXPECT_TRUE(told.contains(S("cut short"))) << told.toStdString();
    EXPECT_TRUE(told.contains(S("nothing was imported"))) << told.toStdString();
    EXPECT_EQ(Count(), 1);
}

TEST_F(CollectionImportDialogTest, TellicoExportWritesAFileThatImportsBack)
{
    const QString path = fixture.Path(S("music.tc"));
    RunOnFile(Frame(), {S("&File"), S("&Export as"), S("Tellico Collection")}, path);
    ImportPlan plan;
    CollectionFormat format = CollectionFormat::Unknown;
    QString error;
    // The plan is made against the database the file was exported from, so its single post has to
    // be found again as a duplicate.
    ASSERT_TRUE(PlanCollectionImport(fixture.Doc().GetDatabase(), path, plan, format, &error)) << error.toStdString();
    EXPECT_EQ(format, CollectionFormat::Tellico);
    ASSERT_EQ(plan.items.size(), 1);
    EXPECT_EQ(plan.items.first().title, S("Waterloo"));
    EXPECT_EQ(plan.duplicateCount, 1);
}
