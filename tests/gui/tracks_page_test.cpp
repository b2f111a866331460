#include "ItemDialogFixture.h"
#include "gui_Keyboard.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using EditorTest::AnswerNextMessage;
using EditorTest::Child;
using EditorTest::OnNextModal;

namespace {

class TracksPageTest : public MusicItemDialogTest
{
protected:
    qint32 StoreItemWithTracks(CTrackArray tracks)
    {
        MusicItem item;
        item.artistName = QStringLiteral("Artist");
        item.title = QStringLiteral("Album");
        return m_record.SaveItemWithTracks(m_db.get(), item, -1, tracks);
    }

    static TrackItem Track(qint32 number, const char *title)
    {
        TrackItem track;
        track.trackNumber = number;
        track.title = QString::fromUtf8(title);
        return track;
    }

    static QTableWidget *List(CMusicItemDlg &dialog) { return Child<QTableWidget>(&dialog, "trackList"); }
};

} // namespace

TEST_F(TracksPageTest, AddNumbersByRowCountAndDeletingAnUnstoredRowRemovesIt)
{
    auto dialog = Open(-1);
    AddTrack(*dialog, QStringLiteral("One"));
    AddTrack(*dialog, QStringLiteral("Two"), QStringLiteral("3:45"));
    AddTrack(*dialog, QStringLiteral("Three"));
    EXPECT_EQ(TrackRows(*dialog), (QStringList{QStringLiteral("01 One"), QStringLiteral("02 Two - (3:45)"),
                                               QStringLiteral("03 Three")}));

    SelectTrackRow(*dialog, 1);
    QString text, caption;
    AnswerNextMessage(&text, &caption);
    Click(*dialog, "deleteTrack");
    EXPECT_EQ(caption, QStringLiteral("Confirm delete"));
    EXPECT_EQ(text, QStringLiteral("Do you want to delete 'Two'?"));
    EXPECT_EQ(TrackRows(*dialog), (QStringList{QStringLiteral("01 One"), QStringLiteral("03 Three")}));

    AddTrack(*dialog, QStringLiteral("Four"));
    EXPECT_EQ(TrackRows(*dialog).last(), QStringLiteral("03 Four"));

    TypeArtistAndTitle(*dialog, QStringLiteral("A"), QStringLiteral("T"));
    Click(*dialog, "saveAndClose");
    const CTrackArray stored = Tracks(ItemIds().value(0));
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored.at(0).title, QStringLiteral("One"));
    EXPECT_EQ(stored.at(2).trackNumber, 3);
    // A new track saved without a year stores 0, and the grade slider starts at its minimum.
    EXPECT_EQ(stored.at(0).year, 0);
    EXPECT_EQ(stored.at(0).grade, 1);
}

TEST_F(TracksPageTest, DeletingAStoredTrackRemovesItAtOnceEvenWhenTheDialogIsClosed)
{
    const qint32 id = StoreItemWithTracks({Track(1, "Keep"), Track(2, "Drop")});
    auto dialog = Open(id);
    SelectTrackRow(*dialog, 1);
    AnswerNextMessage(nullptr);
    Click(*dialog, "deleteTrack");
    Click(*dialog, "close");

    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    const CTrackArray stored = Tracks(id);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.at(0).title, QStringLiteral("Keep"));
}

TEST_F(TracksPageTest, AnsweringNoKeepsTheTrack)
{
    const qint32 id = StoreItemWithTracks({Track(1, "Keep")});
    auto dialog = Open(id);
    SelectTrackRow(*dialog, 0);
    AnswerNextMessage(nullptr, nullptr, false);
    Click(*dialog, "deleteTrack");
    EXPECT_EQ(TrackRows(*dialog), QStringList{QStringLiteral("01 Keep")});
    EXPECT_EQ(Tracks(id).size(), 1);
}

TEST_F(TracksPageTest, EditAndDeleteNeedAClickedRow)
{
    const qint32 id = StoreItemWithTracks({Track(1, "Only")});
    auto dialog = Open(id);
    auto *edit = Child<QPushButton>(dialog.get(), "editTrack");
    auto *remove = Child<QPushButton>(dialog.get(), "deleteTrack");
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    SelectTrackRow(*dialog, 0);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_TRUE(remove->isEnabled());

    // Empty space below the rows: disabled again, and a double click there opens nothing.
    QTableWidget *list = List(*dialog);
    const QPoint below(10, list->viewport()->height() - 5);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    EXPECT_FALSE(edit->isEnabled());
    bool opened = false;
    OnNextModal<CTrackDlg>([&opened](CTrackDlg *editor) {
        opened = true;
        editor->reject();
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
    QTest::qWait(50);
    CancelModalHandlers();
    EXPECT_FALSE(opened);
}

TEST_F(TracksPageTest, EditingRewritesTheNameButNotTheNumber)
{
    const qint32 id = StoreItemWithTracks({Track(7, "Coda")});
    auto dialog = Open(id);
    QString caption;
    OnNextModal<CTrackDlg>([&caption](CTrackDlg *editor) {
        caption = editor->windowTitle();
        TestSupport::ReplaceText(Child<QLineEdit>(editor, "title"), QStringLiteral("Finale"));
        editor->accept();
    });
    QTableWidget *list = List(*dialog);
    const QPoint row = list->visualItemRect(list->item(0, 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(caption, QStringLiteral("Edit Track 7: Coda"));
    EXPECT_EQ(TrackRows(*dialog), QStringList{QStringLiteral("07 Finale")});
}

TEST_F(TracksPageTest, TrackFieldsRoundTripThroughTheTrackEditor)
{
    TrackItem track = Track(1, "Song");
    track.artistName = QStringLiteral("Singer");
    track.genreName = QStringLiteral("Folk");
    track.subcatName = QStringLiteral("Ballad");
    track.length = QStringLiteral("4:01");
    track.notes = QStringLiteral("a note");
    track.languageName = QStringLiteral("Swedish");
    track.countryName = QStringLiteral("Sweden");
    track.labelName = QStringLiteral("Label");
    track.labelNumber = QStringLiteral("L-2");
    track.studioName = QStringLiteral("Studio");
    track.producerName = QStringLiteral("Producer");
    track.engineerName = QStringLiteral("Engineer");
    track.songwriterName = QStringLiteral("Writer");
    track.conductorName = QStringLiteral("Conductor");
    track.orchestraName = QStringLiteral("Orchestra");
    track.year = 1999;
    track.grade = 8;
    track.lyrics = QStringLiteral("first verse\nsecond verse");
    track.audioFile = QStringLiteral("/music/song.mp3");
    const qint32 id = StoreItemWithTracks({track});
    const CTrackArray before = Tracks(id);

    auto dialog = Open(id);
    OnNextModal<CTrackDlg>([](CTrackDlg *editor) { editor->accept(); });
    SelectTrackRow(*dialog, 0);
    Click(*dialog, "editTrack");
    Click(*dialog, "saveAndClose");
    EXPECT_TRUE(Tracks(id) == before);
}

TEST_F(TracksPageTest, CancelledEditorAddsNothing)
{
    auto dialog = Open(-1);
    OnNextModal<CTrackDlg>([](CTrackDlg *editor) {
        TestSupport::TypeInto(Child<QLineEdit>(editor, "title"), QStringLiteral("Never"));
        editor->reject();
    });
    Click(*dialog, "addTrack");
    EXPECT_TRUE(TrackRows(*dialog).isEmpty());
}
