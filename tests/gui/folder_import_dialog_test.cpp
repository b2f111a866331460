// File › Import › Music Folder...: the preview of albums, problems and duplicates, then the import.
#include "Utf8.h"
#include "MusicFolder.h"
#include "gui_FileDialogs.h"
#include "gui_Keyboard.h"
#include "gui_ImportDialogFixture.h"
#include "gui_MainWindowFixture.h"
#include "gui_modal.h"

#include "document/CollectionDoc.h"
#include "frame/Commands.h"
#include "frame/MainFrame.h"
#include "musicfolder/FolderImportDlg.h"
#include "settings/Settings.h"
#include "storage/MusicRecord.h"
#include "views/ItemListCtrl.h"
#include "views/LeftView.h"
#include "views/TopView.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;
using AudioFixtures::Kind;
using TestSupport::TrackTags;

namespace {

using TestSupport::S;

// Finds a child by type and accessible name, and gives null if there is none. The names used in
// Read() therefore have to match those the dialog sets.
template <class T>
T *Named(QWidget *dialog, const char *name)
{
    for (T *widget : dialog->findChildren<T *>())
        if (widget->accessibleName() == S(name))
            return widget;
    return nullptr;
}

// What the dialog showed.
struct Seen
{
    QStringList albums; // "Artist | Title | Tracks | Folder | Status" a row
    QStringList notRead;
    QString counts;
    bool importEnabled = false;
};

// Copies what the dialog shows into plain values, because the dialog is gone by the time the tests
// compare them.
Seen Read(CFolderImportDlg *dialog)
{
    Seen seen;
    const QAbstractItemModel *albums = Named<QTableView>(dialog, "Albums")->model();
    // Rows are read through the model in the order shown, so the expected lists also fix the
    // sorting.
    for (int row = 0; row < albums->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < albums->columnCount(); ++column)
            cells << albums->index(row, column).data().toString();
        seen.albums << cells.join(S(" | "));
    }
    auto *notRead = Named<QListWidget>(dialog, "Not read");
    for (int i = 0; i < notRead->count(); ++i)
        seen.notRead << notRead->item(i)->text();
    seen.counts = Named<QLabel>(dialog, "Counts")->text();
    seen.importEnabled = TestSupport::ButtonWithText(dialog, S("&Import"))->isEnabled();
    return seen;
}

class FolderImportDialogTest : public CImportDialogTest<CFolderImportDlg>
{
protected:
    // The image folder is set between Create() and Show(), so the window comes up with it in
    // place. The music folder then gets two albums and one unreadable file; Waterloo is the album
    // the catalog already has.
    FolderImportDialogTest()
    {
        fixture.Create();
        fixture.Settings().SetImagePath(fixture.Path(S("images")));
        fixture.Show();
        music.Add(S("Waterloo/1.mp3"), Kind::Mp3, 3, TrackTags("Waterloo", "Abba", "Waterloo", "", "1"));
        music.Add(S("Waterloo/2.mp3"), Kind::Mp3, 3, TrackTags("Sitting in the Palmtree", "Abba", "Waterloo", "", "2"));
        AudioFixtures::Tags covered = TrackTags("Jóga", "Björk", "Homogenic", "", "1");
        // One track of the album carries a picture, which is enough for the import to write a
        // front cover.
        covered.frontCover = AudioFixtures::TinyPng();
        music.Add(S("Björk/Homogenic/01.flac"), Kind::Flac, 3, covered);
        music.Add(S("Björk/Homogenic/02.flac"), Kind::Flac, 3, TrackTags("Bachelorette", "Björk", "Homogenic", "", "2"));
        music.Add(S("Björk/Homogenic/03.flac"), Kind::Flac, 3, TrackTags("Hunter", "Björk", "Homogenic", "", "3"));
        // The name ends in .mp3 but the content is 2048 equal bytes, so the file has to be turned
        // down for what it holds, not for its extension.
        music.AddFile(S("broken/noise.mp3"), QByteArray(2048, '\x21'));
    }

    // File › Import › Music Folder... on the test's folder; act runs in the import dialog.
    void Import(const std::function<void(CFolderImportDlg *)> &act) { ImportWith(S("Music Folder..."), music.Path(), act); }

    TestSupport::CMusicFolder music;
};

} // namespace

TEST_F(FolderImportDialogTest, PreviewShowsAlbumsProblemsAndDuplicatesThenImports)
{
    Seen seen;
    // The preview is read before the click, since Import closes the dialog.
    Import([&seen](CFolderImportDlg *dialog) {
        seen = Read(dialog);
        TestSupport::ClickButton(dialog, S("&Import"));
    });
    EXPECT_EQ(seen.albums, QStringList({S("Björk | Homogenic | 3 | Björk/Homogenic | new"),
                                        S("Abba | Waterloo | 2 | Waterloo | already in the catalog")}));
    EXPECT_EQ(seen.notRead, QStringList{S("broken/noise.mp3 (not an audio file)")});
    // The duplicate is counted but not imported, so one new album gives one post.
    EXPECT_EQ(seen.counts, S("1 album new, 1 duplicate, 1 file not read: 1 post will be imported."));
    EXPECT_TRUE(seen.importEnabled);
    // One post was there before, and Homogenic makes two; Waterloo was not added a second time.
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Frame().List().List().model()->rowCount(), 2);
    EXPECT_NE(FindTreeNode(Frame().Tree(), S("Björk")), nullptr);
    // The picture embedded in the first track is saved under the album title with "(Front)" added.
    EXPECT_TRUE(QFile::exists(fixture.Path(S("images/Homogenic(Front).png"))));
}

TEST_F(FolderImportDialogTest, DuplicatesTooByKeyboardThenEscapeImportsNothing)
{
    // Both states are taken from the same dialog, before and after the box is ticked.
    Seen before, after;
    Import([&](CFolderImportDlg *dialog) {
        before = Read(dialog);
        // The mnemonic of "Import duplicates too".
        TestSupport::PressKey(Qt::Key_D, Qt::AltModifier);
        // A mnemonic clicks its button a moment later, as the button shows itself pressed.
        auto *duplicatesToo = dialog->findChild<QCheckBox *>();
        // Waiting for isDown() to end as well makes sure that the click is complete before the
        // preview is read again.
        EXPECT_TRUE(QTest::qWaitFor([duplicatesToo] { return duplicatesToo->isChecked() && !duplicatesToo->isDown(); }));
        after = Read(dialog);
        TestSupport::PressKey(Qt::Key_Escape);
    });
    EXPECT_EQ(before.counts, S("1 album new, 1 duplicate, 1 file not read: 1 post will be imported."));
    // With the box ticked the duplicate is imported too, so 1 + 1 = 2 posts; the numbers of new
    // albums and duplicates stay as they were.
    EXPECT_EQ(after.counts, S("1 album new, 1 duplicate, 1 file not read: 2 posts will be imported."));
    EXPECT_EQ(Count(), 1);
    // The folder may be missing or may exist empty; what must not be there is a picture from the
    // cancelled import.
    EXPECT_FALSE(QDir(fixture.Path(S("images"))).exists() && !QDir(fixture.Path(S("images"))).isEmpty());
}

TEST_F(FolderImportDialogTest, EnterImportsAndAgainFindsNothingNew)
{
    Import([](CFolderImportDlg *) { TestSupport::PressKey(Qt::Key_Return); });
    // The second preview means something only if the first import worked, so the test stops here
    // otherwise.
    ASSERT_EQ(Count(), 2);
    Seen again;
    Import([&again](CFolderImportDlg *dialog) {
        again = Read(dialog);
        TestSupport::PressKey(Qt::Key_Escape);
    });
    // Homogenic is now in the catalog as well, so both albums are duplicates and nothing is left
    // to import.
    EXPECT_EQ(again.counts, S("0 albums new, 2 duplicates, 1 file not read: 0 posts will be imported."));
    // With 0 posts to import the button is disabled, which is why this dialog is left with Escape.
    EXPECT_FALSE(again.importEnabled);
    EXPECT_EQ(Count(), 2);
}

TEST_F(FolderImportDialogTest, AnImportIsOneCommandForUndo)
{
    Import([](CFolderImportDlg *) { TestSupport::PressKey(Qt::Key_Return); });
    ASSERT_EQ(Count(), 2);
    QAction *undo = Frame().Action(ID_EDIT_UNDO);
    // The menu text names the command that would be undone, so it shows that the import was
    // recorded as one.
    EXPECT_EQ(undo->text(), S("&Undo Import Post"));
    undo->trigger();
    // One undo takes the count from 2 back to 1, and the list follows without an explicit refresh.
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Frame().List().List().model()->rowCount(), 1);
}
