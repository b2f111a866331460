/*
 * Duplicates the selected item with Ctrl+D and checks what the catalog and the image folder hold
 * after the editor closes. SetUp builds one source item with two tracks and a front cover file and
 * selects its row. Each test arms a handler for the editor dialog before pressing the key, then
 * either discards the copy or saves it under a new title. The source must come out unchanged both
 * times.
 */
#include "EditorTestSupport.h"
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"

#include "document/CollectionDoc.h"
#include "editor/ItemEditorCommands.h"
#include "editor/MusicItemDlg.h"
#include "frame/MainFrame.h"
#include "settings/Settings.h"
#include "storage/TrackRecord.h"
#include "views/ItemListCtrl.h"
#include "views/TopView.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using EditorTest::Child;
using EditorTest::OnNextModal;

namespace {

class DuplicatePostTest : public ::testing::Test
{
protected:
    // Starts with no items, so the one saved in SetUp is the whole catalog and the counts in the
    // tests are exact.
    GuiTestSupport::CMainWindowFixture fixture{{}};
    qint32 source = -1;
    QDir images;

    void SetUp() override
    {
        // Create() and Show() are called apart so that the editor is connected and the image
        // folder set before the window appears.
        fixture.Create();
        ConnectItemEditor(fixture.Frame(), fixture.Doc());
        images = QDir(fixture.Path(QStringLiteral("images")));
        ASSERT_TRUE(images.mkpath(QStringLiteral(".")));
        fixture.Settings().SetImagePath(images.path());
        QImage cover(8, 8, QImage::Format_RGB32);
        cover.fill(Qt::red);
        ASSERT_TRUE(cover.save(images.filePath(QStringLiteral("Tide(Front).png"))));
        fixture.Show();

        MusicItem item;
        item.artistName = QStringLiteral("Amber Coast");
        item.title = QStringLiteral("Tide");
        item.locationName = QStringLiteral("Shelf 3");
        // A bare file name, matching the cover just saved in the folder given to SetImagePath.
        item.frontImage = QStringLiteral("Tide(Front).png");
        CTrackArray tracks;
        for (const char *title : {"Ebb", "Flow"}) {
            TrackItem track;
            track.title = QLatin1String(title);
            tracks.append(track);
        }
        source = fixture.Doc().GetMusicRecord().SaveItemWithTracks(fixture.Doc().GetDatabase(), item, -1, tracks);
        ASSERT_NE(source, -1);
        // The item was saved directly through the record class, so the views are refreshed before
        // row 0 is clicked.
        fixture.Frame().RefreshAll();
        GuiTestSupport::ClickRow(ListCtrl(), 0);
    }
    // A handler that never ran may hold references to a test's local variables and must not live
    // on after it.
    void TearDown() override { CancelModalHandlers(); }

    CItemListCtrl &ListCtrl() { return fixture.Frame().List().List(); }
    QStringList Tracks(qint32 id)
    {
        CTrackArray tracks;
        // EXPECT and not ASSERT, as ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(CTrackRecord().GetTracks(fixture.Doc().GetDatabase(), id, tracks));
        QStringList titles;
        for (const TrackItem &track : std::as_const(tracks))
            titles << track.title;
        return titles;
    }
};

} // namespace

TEST_F(DuplicatePostTest, CloseLeavesNothingBehind)
{
    QString shownTitle;
    OnNextModal<CMusicItemDlg>([&](CMusicItemDlg *dialog) {
        shownTitle = Child<QLineEdit>(dialog, "title")->text();
        // Armed before the click, because the question comes up while the click is still being
        // handled.
        EditorTest::DiscardOnNextQuestion(); // the copy is not saved yet
        QTest::mouseClick(Child<QPushButton>(dialog, "close"), Qt::LeftButton);
    });
    GuiTestSupport::PressKey(ListCtrl(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(shownTitle, QStringLiteral("Tide")); // the copy was filled in
    EXPECT_EQ(fixture.Doc().GetMusicRecord().CountItems(fixture.Doc().GetDatabase(), false), 1);
    // Just the source's cover is left, so a discarded copy leaves no image file of its own.
    EXPECT_EQ(images.entryList(QDir::Files), QStringList{QStringLiteral("Tide(Front).png")});
    EXPECT_EQ(Tracks(source), QStringList({QStringLiteral("Ebb"), QStringLiteral("Flow")}));
}

TEST_F(DuplicatePostTest, SaveStoresACopyWithTracksAndCoversOfItsOwn)
{
    OnNextModal<CMusicItemDlg>([](CMusicItemDlg *dialog) {
        // The new title tells the copy from its source in the list.
        TestSupport::ReplaceText(Child<QLineEdit>(dialog, "title"), QStringLiteral("Tide II"));
        QTest::mouseClick(Child<QPushButton>(dialog, "saveAndClose"), Qt::LeftButton);
    });
    GuiTestSupport::PressKey(ListCtrl(), Qt::Key_D, Qt::ControlModifier);
    CDatabase *db = fixture.Doc().GetDatabase();
    ASSERT_EQ(fixture.Doc().GetMusicRecord().CountItems(db, false), 2);
    const QStringList titles = GuiTestSupport::ColumnTexts(ListCtrl(), 1);
    EXPECT_TRUE(titles.contains(QStringLiteral("Tide II")));

    qint32 copy = -1;
    // The copy's id is not handed back, so the nine ids after the source are tried: with source 1
    // these are 2 to 10. The loop stops at the first that exists, and -1 means none did.
    for (qint32 id = source + 1; id < source + 10 && copy == -1; ++id)
        copy = fixture.Doc().GetMusicRecord().ItemExists(db, id).Value() ? id : -1;
    ASSERT_NE(copy, -1);
    MusicItem original;
    MusicItem copied;
    ASSERT_TRUE(fixture.Doc().GetMusicRecord().LoadItem(db, source, original).Value());
    ASSERT_TRUE(fixture.Doc().GetMusicRecord().LoadItem(db, copy, copied).Value());
    EXPECT_EQ(copied.artistName, QStringLiteral("Amber Coast"));
    EXPECT_EQ(copied.locationName, QStringLiteral("Shelf 3"));
    EXPECT_EQ(original.title, QStringLiteral("Tide"));
    EXPECT_EQ(Tracks(copy), QStringList({QStringLiteral("Ebb"), QStringLiteral("Flow")}));
    EXPECT_EQ(Tracks(source), QStringList({QStringLiteral("Ebb"), QStringLiteral("Flow")}));
    // The copy's cover is a file of its own; the source's stays.
    EXPECT_EQ(original.frontImage, QStringLiteral("Tide(Front).png"));
    EXPECT_FALSE(copied.frontImage.isEmpty());
    // Different names that both exist on disk show that the cover was copied and not shared.
    EXPECT_NE(copied.frontImage, original.frontImage);
    EXPECT_TRUE(images.exists(copied.frontImage));
    EXPECT_TRUE(images.exists(original.frontImage));
}
