/*
 * Drives the track list of the item dialog and the track editor it opens, then compares the rows
 * shown with the tracks the catalog holds. Most tests store an item directly or start from a new
 * one, open the dialog, act through its buttons, mouse or keys, and read the result back. Changes
 * to tracks stay in the dialog until the item is saved, which several tests check from both sides.
 * Because the editor and the questions are modal, the handler that answers them has to be
 * installed before the click that opens them.
 */
#include "ItemDialogFixture.h"
#include "gui_Keyboard.h"
#include "support/DialogGeometry.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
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
    // Stores through the record class instead of the dialog, so a test can begin with tracks
    // already in the catalog. The -1 stands for an item without an id yet, as in Open(-1). The
    // returned id is the one to pass to Open and Tracks.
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

// A new number is the highest one plus one, not the row count plus one. After 02 is deleted the
// rows are 01 and 03; counting them would give a second 03, while the highest gives 04. The gap at
// 02 is not closed, neither in the list nor in the catalog.
TEST_F(TracksPageTest, AddNumbersAfterTheHighestAndDeletingAnUnstoredRowRemovesIt)
{
    auto dialog = Open(-1);
    AddTrack(*dialog, QStringLiteral("One"));
    AddTrack(*dialog, QStringLiteral("Two"), QStringLiteral("3:45"));
    AddTrack(*dialog, QStringLiteral("Three"));
    EXPECT_EQ(TrackRows(*dialog), (QStringList{QStringLiteral("01 One"), QStringLiteral("02 Two - (3:45)"),
                                               QStringLiteral("03 Three")}));

    SelectTrackRow(*dialog, 1);
    QString text, caption;
    // Has to come before the click, which does not return until the question is answered.
    AnswerNextMessage(&text, &caption);
    Click(*dialog, "deleteTrack");
    EXPECT_EQ(caption, QStringLiteral("Confirm delete"));
    EXPECT_EQ(text, QStringLiteral("Do you want to delete 'Two'?"));
    EXPECT_EQ(TrackRows(*dialog), (QStringList{QStringLiteral("01 One"), QStringLiteral("03 Three")}));

    // After the highest number, never a second 03.
    AddTrack(*dialog, QStringLiteral("Four"));
    EXPECT_EQ(TrackRows(*dialog).last(), QStringLiteral("04 Four"));

    TypeArtistAndTitle(*dialog, QStringLiteral("A"), QStringLiteral("T"));
    Click(*dialog, "saveAndClose");
    // value(0) yields 0 instead of crashing if nothing was saved, and the size check then stops
    // the test.
    const CTrackArray stored = Tracks(ItemIds().value(0));
    ASSERT_EQ(stored.size(), 3);
    EXPECT_EQ(stored.at(0).title, QStringLiteral("One"));
    // The third stored track is Four, with its number 4 unchanged by the save.
    EXPECT_EQ(stored.at(2).trackNumber, 4);
    // A new track saved without a year stores 0, and the grade slider starts at its minimum.
    EXPECT_EQ(stored.at(0).year, 0);
    EXPECT_EQ(stored.at(0).grade, 1);
}

namespace {

// One way of leaving the dialog: the object name of the button to press, and the titles the
// catalog should hold afterwards.
struct DeleteThenCase
{
    const char *button;
    QStringList storedTitles;
};

class DeleteStoredTrackTest : public TracksPageTest, public ::testing::WithParamInterface<DeleteThenCase>
{
};

} // namespace

// A deleted stored track leaves the catalog only with the item's save; Close discards the deletion.
TEST_P(DeleteStoredTrackTest, DeletionWaitsForTheSave)
{
    const qint32 id = StoreItemWithTracks({Track(1, "Keep"), Track(2, "Drop")});
    auto dialog = Open(id);
    SelectTrackRow(*dialog, 1);
    AnswerNextMessage(nullptr);
    Click(*dialog, "deleteTrack");
    EXPECT_EQ(TrackRows(*dialog), QStringList{QStringLiteral("01 Keep")});
    EXPECT_EQ(Tracks(id).size(), 2); // nothing written yet
    // Closing with an unsaved deletion brings up a question, while saving does not. The handler is
    // therefore installed for close only, so that none is left waiting after a save.
    if (QLatin1String(GetParam().button) == QLatin1String("close"))
        EditorTest::DiscardOnNextQuestion();
    Click(*dialog, GetParam().button);

    QStringList titles;
    for (const TrackItem &track : Tracks(id))
        titles << track.title;
    EXPECT_EQ(titles, GetParam().storedTitles);
    // Opening the item again shows that the dialog reads the same tracks as the direct query did.
    auto again = Open(id);
    EXPECT_EQ(TrackRows(*again).size(), GetParam().storedTitles.size());
}

// Both cases start with Keep and Drop and delete Drop. Close must leave the two of them stored,
// and saving must leave Keep alone.
INSTANTIATE_TEST_SUITE_P(Buttons, DeleteStoredTrackTest,
                         ::testing::Values(DeleteThenCase{"close", {QStringLiteral("Keep"), QStringLiteral("Drop")}},
                                           DeleteThenCase{"saveAndClose", {QStringLiteral("Keep")}}));

// The deletion of the track and the update of the item have to succeed or fail together. The
// trigger aborts the update of the music row, so the track deleted in the dialog must still be in
// the catalog afterwards.
TEST_F(TracksPageTest, FailedSaveKeepsTheDeletedTrackInTheCatalog)
{
    const qint32 id = StoreItemWithTracks({Track(1, "Keep"), Track(2, "Drop")});
    auto dialog = Open(id);
    SelectTrackRow(*dialog, 1);
    AnswerNextMessage(nullptr);
    Click(*dialog, "deleteTrack");
    // The engine refuses the item's row, so nothing of the save may stay.
    ASSERT_TRUE(m_db->Execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE UPDATE ON music BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    // Clears handlers left from the deletion, so that the box reporting the failed save meets the
    // handler installed next.
    CancelModalHandlers();
    EditorTest::OnNextModal<QMessageBox>([](QMessageBox *box) { box->accept(); });
    Click(*dialog, "saveAndClose");
    CancelModalHandlers();
    // The dialog stays open after the failure, so what was entered is not lost.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Tracks(id).size(), 2);
}

// A move exchanges two neighbouring tracks, but the numbers stay with their positions, gap
// included. From 1 A, 2 B, 4 C, moving C up gives 1 A, 2 C, 4 B: C takes the 2 and B the 4. The
// moved track remains the chosen row, so repeated presses carry the same track along.
TEST_F(TracksPageTest, MovingATrackKeepsTheNumbersInOrder)
{
    const qint32 id = StoreItemWithTracks({Track(1, "A"), Track(2, "B"), Track(4, "C")});
    auto dialog = Open(id);
    dialog->activateWindow();
    // Key presses reach the list only when the dialog is the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    Child<QListWidget>(dialog.get(), "pageList")->setCurrentRow(2);
    auto *up = Child<QPushButton>(dialog.get(), "moveTrackUp");
    auto *down = Child<QPushButton>(dialog.get(), "moveTrackDown");
    // Without a chosen row there is nothing to move in either direction.
    EXPECT_FALSE(up->isEnabled());
    EXPECT_FALSE(down->isEnabled());

    SelectTrackRow(*dialog, 2);
    EXPECT_FALSE(down->isEnabled()); // the last row goes no further down
    Click(*dialog, "moveTrackUp");
    EXPECT_EQ(TrackRows(*dialog), (QStringList{QStringLiteral("01 A"), QStringLiteral("02 C"), QStringLiteral("04 B")}));

    // The keyboard: Ctrl+Up and Ctrl+Down in the list move the chosen row.
    SelectTrackRow(*dialog, 1);
    // The key presses below name no widget, so the list must already have the focus.
    ASSERT_EQ(QApplication::focusWidget(), List(*dialog));
    TestSupport::PressKey(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(TrackRows(*dialog), (QStringList{QStringLiteral("01 C"), QStringLiteral("02 A"), QStringLiteral("04 B")}));
    TestSupport::PressKey(Qt::Key_Up, Qt::ControlModifier); // already first: nothing moves
    // C goes from the first row to the second and then to the last: C A B, A C B, A B C.
    TestSupport::PressKey(Qt::Key_Down, Qt::ControlModifier);
    TestSupport::PressKey(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(TrackRows(*dialog), (QStringList{QStringLiteral("01 A"), QStringLiteral("02 B"), QStringLiteral("04 C")}));
    TestSupport::PressKey(Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(TrackRows(*dialog), (QStringList{QStringLiteral("01 A"), QStringLiteral("02 C"), QStringLiteral("04 B")}));

    Click(*dialog, "saveAndClose");
    QStringList stored;
    // NumberText pads the number to two digits, so 1 compares as "01", just as in the rows on
    // screen.
    for (const TrackItem &track : Tracks(id))
        stored << CTrackRecord::NumberText(track.trackNumber) + QLatin1Char(' ') + track.title;
    EXPECT_EQ(stored, (QStringList{QStringLiteral("01 A"), QStringLiteral("02 C"), QStringLiteral("04 B")}));
}

TEST_F(TracksPageTest, TrackEditorOpensInTitleWithEveryTabInView)
{
    auto dialog = Open(-1);
    // The checks inside the handler run only if the editor opens, so this flag keeps the test from
    // passing without them.
    bool checked = false;
    OnNextModal<CTrackDlg>([&checked](CTrackDlg *editor) {
        checked = true;
        editor->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor));
        EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(editor, "title"));
        TestSupport::TypeText(QStringLiteral("Typed at once"));
        EXPECT_EQ(Child<QLineEdit>(editor, "title")->text(), QStringLiteral("Typed at once"));
        QTabBar *tabs = editor->findChild<QTabWidget *>()->tabBar();
        ASSERT_EQ(tabs->count(), 5);
        // A tab that reaches beyond the bar would be cut off or need scrolling to be seen.
        for (int i = 0; i < tabs->count(); ++i)
            EXPECT_TRUE(tabs->rect().contains(tabs->tabRect(i))) << tabs->tabText(i).toStdString();
        const int titleWidth = Child<QLineEdit>(editor, "title")->width();
        // The title field must have room for about forty average characters at the size the editor
        // opens with.
        EXPECT_GE(titleWidth, editor->fontMetrics().averageCharWidth() * 40);
        const QSize opening = editor->size();
        editor->resize(opening + QSize(200, 150));
        EXPECT_EQ(editor->size(), opening + QSize(200, 150));
        // Widening the window must also widen the title field, not just the space around it.
        EXPECT_GT(Child<QLineEdit>(editor, "title")->width(), titleWidth);
        // The typed title is an unsaved change, so rejecting the editor raises a question that has
        // to be answered.
        EditorTest::DiscardOnNextQuestion();
        editor->reject();
    });
    Click(*dialog, "addTrack");
    EXPECT_TRUE(checked);
}

TEST_F(TracksPageTest, TrackEditorShowsASixtyCharacterTitleAndReopensAtTheSizeItClosedWith)
{
    const QString title = QStringLiteral("Harbour Lights: Twelve Songs Recorded Live at Kestrel Avenue");
    ASSERT_EQ(title.size(), 60);
    auto dialog = Open(-1);
    // Must be installed before the editor opens, since it restores and records the sizes of
    // dialogs.
    InstallDialogGeometry(*m_pSettings, dialog.get()); // as the main window does
    QSize closedWith;
    OnNextModal<CTrackDlg>([&title, &closedWith](CTrackDlg *editor) {
        auto *field = Child<QLineEdit>(editor, "title");
        // The line edit's frame and inner margins take 4 pixels on each side.
        EXPECT_LE(field->fontMetrics().horizontalAdvance(title), field->width() - 8)
            << field->width() << " wide for " << field->fontMetrics().horizontalAdvance(title);
        // Deliberately different from the opening size, so an editor that forgot its size could
        // not pass by opening at the default one. Closing with Cancel must record the size too.
        closedWith = editor->size() + QSize(90, 60);
        editor->resize(closedWith);
        QTest::mouseClick(editor->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    });
    Click(*dialog, "addTrack");
    // A default QSize is invalid, so this proves that the handler ran.
    ASSERT_TRUE(closedWith.isValid());

    QSize reopened;
    OnNextModal<CTrackDlg>([&reopened](CTrackDlg *editor) {
        reopened = editor->size();
        editor->reject();
    });
    Click(*dialog, "addTrack");
    EXPECT_EQ(reopened, closedWith);
    EXPECT_EQ(m_pSettings->DialogGeometry(QStringLiteral("trackEditor")).size(), closedWith);
}

TEST_F(TracksPageTest, TrackEditorKeepsTheSizeStoredBeforeDialogsRememberedTheirPlace)
{
    // A size kept under the older Width and Height keys must still be used on the first opening.
    // Once the editor has closed, the same size must also be found in the geometry stored for
    // "trackEditor".
    const QSize stored(640, 420);
    {
        // The inner scope matters: the QSettings destructor writes pending values to the file, so
        // they are there before the dialog is opened.
        QSettings earlier(m_dir.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
        earlier.setValue(QStringLiteral("TrackEditor/Width"), stored.width());
        earlier.setValue(QStringLiteral("TrackEditor/Height"), stored.height());
    }
    auto dialog = Open(-1);
    InstallDialogGeometry(*m_pSettings, dialog.get());
    QSize opened;
    OnNextModal<CTrackDlg>([&opened](CTrackDlg *editor) {
        opened = editor->size();
        editor->reject();
    });
    Click(*dialog, "addTrack");
    EXPECT_EQ(opened, stored);
    EXPECT_EQ(m_pSettings->DialogGeometry(QStringLiteral("trackEditor")).size(), stored);
}

TEST_F(TracksPageTest, AnsweringNoKeepsTheTrack)
{
    const qint32 id = StoreItemWithTracks({Track(1, "Keep")});
    auto dialog = Open(id);
    SelectTrackRow(*dialog, 0);
    // The false answers No; the deletion tests above leave this argument out and get Yes.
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
    // Five pixels above the bottom edge of the viewport, which is well below the single row.
    const QPoint below(10, list->viewport()->height() - 5);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    EXPECT_FALSE(edit->isEnabled());
    bool opened = false;
    // The editor is not expected. Should it open anyway, the handler notes it and closes it, so
    // the test fails instead of hanging.
    OnNextModal<CTrackDlg>([&opened](CTrackDlg *editor) {
        opened = true;
        editor->reject();
    });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, below);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, below);
    // Leaves time for an editor that would open only after events are processed.
    QTest::qWait(50);
    // The handler was not used and holds a reference to a local variable, so it must not outlive
    // the test.
    CancelModalHandlers();
    EXPECT_FALSE(opened);
}

// The only track has number 7, which shows that editing does not renumber it by its position. The
// caption writes the plain 7, the list the padded 07.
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
    // Column 1 holds the title, and the middle of its cell is where a user would double-click.
    const QPoint row = list->visualItemRect(list->item(0, 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(caption, QStringLiteral("Edit Track 7: Coda"));
    EXPECT_EQ(TrackRows(*dialog), QStringList{QStringLiteral("07 Finale")});
}

// Fills the track with recognisable values, opens it in the editor and accepts without typing. A
// field that the editor failed to load or to write back would come out different after the save.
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
    // The reference is what the catalog returned before the edit, so a difference can come only
    // from the trip through the dialogs.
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
        // Typing first makes this the harder case: the editor holds a title that could be added,
        // and discarding it must still leave the list empty.
        TestSupport::TypeInto(Child<QLineEdit>(editor, "title"), QStringLiteral("Never"));
        EditorTest::DiscardOnNextQuestion();
        editor->reject();
    });
    Click(*dialog, "addTrack");
    EXPECT_TRUE(TrackRows(*dialog).isEmpty());
}
