/*
 * Drives the item dialog through its widgets, as a user would, and checks the outcome twice: in
 * what the dialog shows and in what the catalog holds. Tests open the dialog through the fixture's
 * Open, with -1 for a new item or an id for a stored one, then find fields and buttons by object
 * name. An answer to a message box is arranged before the click that raises it, because a modal
 * box holds that click until it is closed. Database checks read the rows back through the fixture
 * and don't rely on the dialog's own state.
 */
#include "ItemDialogFixture.h"
#include "gui_Keyboard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using EditorTest::AnswerNextMessage;
using EditorTest::Child;

namespace {

// One row of the table below. The flag stored chooses which half of the checks runs, and
// focusAfter is read only for refused rows, so the accepted row leaves it empty.
struct RequiredCase
{
    const char *artist;
    const char *title;
    bool stored;
    const char *focusAfter; // the field that gets the focus after the message
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// next to the one the dialog fixture already has.
class RequiredFieldsTest : public MusicItemDialogTest, public ::testing::WithParamInterface<RequiredCase>
{
};

} // namespace

TEST_P(RequiredFieldsTest, ArtistAndTitleMustBothBeGiven)
{
    const RequiredCase &c = GetParam();
    auto dialog = Open(-1);
    TypeArtistAndTitle(*dialog, QString::fromUtf8(c.artist), QString::fromUtf8(c.title));
    AddTrack(*dialog, QStringLiteral("Intro"));
    // The save is pressed from the third page (rows count from 0), so finding General visible
    // afterwards shows that the dialog went back to it by itself.
    Child<QListWidget>(dialog.get(), "pageList")->setCurrentRow(2);

    QString text, caption;
    // Only refused rows raise a message. Its answer must be waiting before the click, which would
    // otherwise stay inside the open box.
    if (!c.stored)
        AnswerNextMessage(&text, &caption);
    Click(*dialog, "saveAndClose");

    if (c.stored) {
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        // This has to stop the test on failure, because at(0) on an empty list of ids is out of
        // range.
        ASSERT_EQ(ItemCount(), 1);
        EXPECT_EQ(Load(ItemIds().at(0)).title, QString::fromUtf8(c.title)); // blanks around are kept
    } else {
        EXPECT_EQ(caption, QStringLiteral("Calyx Music"));
        EXPECT_EQ(text, QStringLiteral("Artist and Title are required fields, please make sure that they are completed."));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(ItemCount(), 0);
        // The track typed above must not reach the catalog without its item.
        EXPECT_EQ(TrackCount(), 0);
        EXPECT_EQ(TrackRows(*dialog), QStringList{QStringLiteral("01 Intro")}); // nothing lost
        // The General page is back in view with the focus in the empty field.
        EXPECT_EQ(Page(*dialog, "generalPage")->isVisible(), true);
        // The dialog's own focusWidget is asked, not the application's: it names the child that
        // has or would get the focus, even when the test window isn't the active one.
        QWidget *focus = dialog->focusWidget();
        QWidget *expected = Child<QWidget>(dialog.get(), c.focusAfter);
        // The artist field is a combo box, and the focus can sit in the line edit inside it, so a
        // descendant of the expected field counts too.
        EXPECT_TRUE(focus && (focus == expected || expected->isAncestorOf(focus)))
            << (focus ? focus->objectName().toStdString() : "none");
    }
}

// With both fields empty the artist comes first. A field of blanks counts as empty: "Artist" with
// a title of three blanks is refused and the focus goes to the title. Blanks around real text
// don't matter to the check and aren't cut off: " Artist" with "Title " is accepted, and the title
// is read back with its trailing blank.
INSTANTIATE_TEST_SUITE_P(Cases, RequiredFieldsTest,
                         ::testing::Values(RequiredCase{"Artist", "", false, "title"},
                                           RequiredCase{"", "Title", false, "artist"},
                                           RequiredCase{"", "", false, "artist"},
                                           RequiredCase{" ", "Title", false, "artist"},
                                           RequiredCase{"Artist", "   ", false, "title"},
                                           RequiredCase{" Artist", "Title ", true, ""}));

TEST_F(MusicItemDialogTest, SaveAndNewTwiceMakesTwoItems)
{
    auto dialog = Open(-1);
    TypeArtistAndTitle(*dialog, QStringLiteral("First Artist"), QStringLiteral("First"));
    // This button saves and leaves the same dialog open for the next item, so both fields must be
    // empty before the second round of typing.
    Click(*dialog, "saveAndNew");
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "title")->text(), QString());
    EXPECT_EQ(Child<QComboBox>(dialog.get(), "artist")->currentText(), QString());

    TypeArtistAndTitle(*dialog, QStringLiteral("Second Artist"), QStringLiteral("Second"));
    Click(*dialog, "saveAndNew");

    // The checks below count on the ids being listed with the older item first.
    const QVector<qint32> ids = ItemIds();
    ASSERT_EQ(ids.size(), 2);
    EXPECT_EQ(Load(ids.at(0)).title, QStringLiteral("First"));
    EXPECT_EQ(Load(ids.at(1)).title, QStringLiteral("Second"));
    EXPECT_EQ(Load(ids.at(1)).artistName, QStringLiteral("Second Artist"));
}

// After the first save the dialog has to forget the id it was opened with. If it kept it, the
// second save would write "Another" over "New Title" and the catalog would end with one item, not
// two.
TEST_F(MusicItemDialogTest, EditingThenSaveAndNewUpdatesThenInserts)
{
    MusicItem stored;
    stored.artistName = QStringLiteral("Band");
    stored.title = QStringLiteral("Old Title");
    const qint32 id = m_record.SaveItem(m_db.get(), stored, -1);
    ASSERT_NE(id, -1);

    auto dialog = Open(id);
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "title")->text(), QStringLiteral("Old Title"));
    Type(Page(*dialog, "generalPage"), "title", QStringLiteral("New Title"));
    Click(*dialog, "saveAndNew");
    TypeArtistAndTitle(*dialog, QStringLiteral("Band"), QStringLiteral("Another"));
    Click(*dialog, "saveAndClose");

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const QVector<qint32> ids = ItemIds();
    ASSERT_EQ(ids.size(), 2);
    // The same id as before shows that the row was updated, not removed and inserted again.
    EXPECT_EQ(ids.at(0), id);
    EXPECT_EQ(Load(id).title, QStringLiteral("New Title"));
    EXPECT_EQ(Load(ids.at(1)).title, QStringLiteral("Another"));
}

TEST_F(MusicItemDialogTest, CloseAfterSaveAndNewIsCancelButKeepsTheSaves)
{
    auto dialog = Open(-1);
    TypeArtistAndTitle(*dialog, QStringLiteral("Artist"), QStringLiteral("Kept"));
    Click(*dialog, "saveAndNew");
    TypeArtistAndTitle(*dialog, QStringLiteral("Artist"), QStringLiteral("Not saved"));
    // The second item is typed but not saved, so closing asks first. The answer drops that item
    // alone; the one already saved stays.
    EditorTest::DiscardOnNextQuestion();
    Click(*dialog, "close");

    // Rejected tells how the last item ended. It doesn't mean that nothing was saved while the
    // dialog was open.
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_FALSE(dialog->isVisible());
    const QVector<qint32> ids = ItemIds();
    ASSERT_EQ(ids.size(), 1);
    EXPECT_EQ(Load(ids.at(0)).title, QStringLiteral("Kept"));
}

TEST_F(MusicItemDialogTest, StoredItemRoundTripsThroughTheDialogUnchanged)
{
    MusicItem stored;
    // The purchase and recording dates are at midnight, while the loan and return dates carry
    // hours, minutes and seconds. A dialog that cut off or made up a time of day would fail the
    // comparison at the end.
    const QDateTime midnight(QDate(2001, 3, 4), QTime(0, 0));
    stored.purchaseDate = midnight;
    stored.personName = QStringLiteral("Borrower");
    stored.loanDate = QDateTime(QDate(2020, 2, 3), QTime(10, 11, 12));
    stored.returnDate = QDateTime(QDate(2020, 3, 4), QTime(13, 14, 15));
    stored.number = 42;
    stored.year = 1977;
    stored.grade = 7;
    stored.title = QStringLiteral("Title");
    stored.artistName = QStringLiteral("Björk");
    stored.typeName = QStringLiteral("CD");
    stored.genreName = QStringLiteral("Pop");
    stored.subcatName = QStringLiteral("Synth");
    stored.value = QStringLiteral("12.50");
    stored.purchasedFromName = QStringLiteral("Shop");
    stored.frontImage = QStringLiteral("front.jpg");
    stored.backImage = QStringLiteral("back.jpg");
    stored.length = QStringLiteral("45:00");
    stored.contents = QStringLiteral("hidden contents");
    stored.notes = QStringLiteral("line one\nline two");
    stored.locationName = QStringLiteral("Shelf");
    stored.inCollection = 0;
    stored.conditionName = QStringLiteral("Mint");
    stored.purchasePrice = QStringLiteral("9.99");
    stored.languageName = QStringLiteral("English");
    stored.countryName = QStringLiteral("Iceland");
    stored.url = QStringLiteral("http://example.org/");
    stored.labelName = QStringLiteral("Label");
    stored.labelNumber = QStringLiteral("LBL-1");
    stored.studioName = QStringLiteral("Studio");
    stored.producerName = QStringLiteral("Producer");
    stored.ad = 3;
    stored.engineerName = QStringLiteral("Engineer");
    stored.recordingDate = QDateTime(QDate(1976, 11, 30), QTime(0, 0));
    stored.tourName = QStringLiteral("Tour");
    stored.conductorName = QStringLiteral("Conductor");
    stored.orchestraName = QStringLiteral("Orchestra");
    stored.freedbId = QStringLiteral("a50bd40c");
    CTrackArray tracks(2);
    tracks[0].title = QStringLiteral("One");
    tracks[0].trackNumber = 1;
    // Songwriter and lyrics don't appear in the track row, which reads just "01 One". Their loss
    // would show only when the stored tracks are compared.
    tracks[0].songwriterName = QStringLiteral("Writer");
    tracks[0].lyrics = QStringLiteral("la la");
    tracks[1].title = QStringLiteral("Two");
    tracks[1].trackNumber = 2;
    tracks[1].length = QStringLiteral("3:45");
    const qint32 id = m_record.SaveItemWithTracks(m_db.get(), stored, -1, tracks);
    ASSERT_NE(id, -1);
    // A second artist that the stored one is a prefix of must not replace it.
    MusicItem other;
    other.artistName = QStringLiteral("Björk Orchestra");
    other.title = QStringLiteral("Other");
    m_record.SaveItem(m_db.get(), other, -1);
    // The reference is read back from the catalog and not taken from the variable stored, so
    // anything the first save itself changes isn't blamed on the dialog.
    const MusicItem before = Load(id);
    const CTrackArray tracksBefore = Tracks(id);

    auto dialog = Open(id);
    EXPECT_EQ(Child<QLabel>(dialog.get(), "quickNotes")->text(), stored.notes);
    EXPECT_TRUE(Child<QCheckBox>(dialog.get(), "onLoan")->isChecked());
    // A row is the two-digit number and the title, followed by the length in brackets only when
    // there is one: track 1 has none, track 2 gives " - (3:45)".
    EXPECT_EQ(TrackRows(*dialog), (QStringList{QStringLiteral("01 One"), QStringLiteral("02 Two - (3:45)")}));
    Click(*dialog, "saveAndClose");

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    const MusicItem after = Load(id);
    // On failure this comparison says only that something differs. The single fields after it show
    // which of them did.
    EXPECT_TRUE(after == before);
    EXPECT_EQ(after.artistName, before.artistName);
    EXPECT_EQ(after.loanDate, before.loanDate);
    EXPECT_EQ(after.purchaseDate, before.purchaseDate);
    EXPECT_EQ(after.recordingDate, before.recordingDate);
    EXPECT_TRUE(Tracks(id) == tracksBefore);
}

TEST_F(MusicItemDialogTest, QuickNotesShowTheNotesAsLoaded)
{
    MusicItem stored;
    stored.artistName = QStringLiteral("A");
    stored.title = QStringLiteral("T");
    stored.notes = QStringLiteral("first\nsecond");
    const qint32 id = m_record.SaveItem(m_db.get(), stored, -1);

    auto dialog = Open(id);
    auto *notes = Child<QPlainTextEdit>(dialog.get(), "notes");
    EXPECT_EQ(notes->toPlainText(), stored.notes);
    // Typing changes the editor only. The quick notes label keeps the text from loading, "first"
    // and "second" on two lines, without " more".
    TestSupport::TypeInto(notes, QStringLiteral(" more"));
    EXPECT_EQ(Child<QLabel>(dialog.get(), "quickNotes")->text(), stored.notes);
}

TEST_F(MusicItemDialogTest, SmallestSizeIsSevenHundredByFiveHundred)
{
    auto dialog = Open(-1);
    // A widget's resize is held to its minimum size, so asking for 300 by 200 must end at 700 by
    // 500 or above.
    dialog->resize(300, 200);
    EXPECT_GE(dialog->width(), 700);
    EXPECT_GE(dialog->height(), 500);
}

TEST_F(MusicItemDialogTest, LookupResultFillsThePagesUnsaved)
{
    auto dialog = Open(-1);
    // The lookup result below has no tour name. An empty field in a result must leave what the
    // user typed alone.
    Type(Page(*dialog, "generalPage"), "tourName", QStringLiteral("Kept"));
    MusicItem found;
    found.artistName = QStringLiteral("Disc Artist");
    found.title = QStringLiteral("Disc Title");
    found.genreName = QStringLiteral("rock");
    found.length = QStringLiteral("42:10");
    found.year = 1994;
    found.freedbId = QStringLiteral("a50bd40c");
    CTrackArray tracks(2);
    tracks[0].trackNumber = 1;
    tracks[0].title = QStringLiteral("Opening");
    tracks[0].length = QStringLiteral("3:01");
    tracks[1].trackNumber = 2;
    tracks[1].title = QStringLiteral("Closing");
    // This fills the widgets only. The catalog still has no item until the save further down.
    dialog->ApplyLookup(found, tracks);

    EXPECT_EQ(Child<QComboBox>(dialog.get(), "artist")->currentText(), found.artistName);
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "title")->text(), found.title);
    EXPECT_EQ(Child<QComboBox>(dialog.get(), "genre")->currentText(), found.genreName);
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "length")->text(), found.length);
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "recordingYear")->text(), QStringLiteral("1994"));
    EXPECT_EQ(Child<QLabel>(dialog.get(), "freedbId")->text(), found.freedbId);
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "tourName")->text(), QStringLiteral("Kept"));
    EXPECT_EQ(TrackRows(*dialog), (QStringList{QStringLiteral("01 Opening - (3:01)"), QStringLiteral("02 Closing")}));
    EXPECT_EQ(ItemCount(), 0);

    Click(*dialog, "saveAndClose");
    // value(0) gives 0 when nothing was saved, so the checks after it fail in the ordinary way,
    // where at(0) would go out of range.
    const qint32 id = ItemIds().value(0);
    EXPECT_EQ(Load(id).freedbId, found.freedbId);
    EXPECT_EQ(Tracks(id).size(), 2);
}

TEST_F(MusicItemDialogTest, ANameThatBeginsAListedNameIsSavedAsTyped)
{
    MusicItem listed;
    listed.artistName = QStringLiteral("Kestrel Avenue");
    listed.title = QStringLiteral("Roads");
    ASSERT_NE(m_record.SaveItem(m_db.get(), listed, -1), -1);

    auto dialog = Open(-1);
    QWidget *general = Page(*dialog, "generalPage");
    auto *artist = Child<QComboBox>(general, "artist");
    // Typing "Kestrel" makes the combo box complete the name to the listed "Kestrel Avenue".
    Type(general, "artist", QStringLiteral("Kestrel"));
    ASSERT_EQ(artist->currentText(), QStringLiteral("Kestrel Avenue"));
    // Backspace removes just the completed tail and leaves "Kestrel". Without a completion it
    // would take the last letter and leave "Kestre", hence the ASSERT before it. The key goes to
    // the widget with the focus, so it has to come before the title is typed.
    TestSupport::PressKey(Qt::Key_Backspace);
    EXPECT_EQ(artist->currentText(), QStringLiteral("Kestrel"));
    // Moving on to the title takes the focus from the artist field, which must not complete the
    // name a second time.
    Type(general, "title", QStringLiteral("Wings"));
    Click(*dialog, "saveAndClose");

    ASSERT_EQ(ItemIds().size(), 2);
    EXPECT_EQ(Load(ItemIds().at(1)).artistName, QStringLiteral("Kestrel"));
}

namespace {

struct FailedSaveCase
{
    // "gone": removed by another program; "refused": the engine refuses the row; "locked": another
    // program holds the catalog past the busy time-out, so the post cannot even be looked for.
    const char *fault;
    const char *button;
    // Only the beginning of the expected text, compared with startsWith, so the message may go on
    // with details.
    const char *message;
};

class FailedSaveTest : public MusicItemDialogTest, public ::testing::WithParamInterface<FailedSaveCase>
{
};

} // namespace

TEST_P(FailedSaveTest, SaysSoAndKeepsEverythingTyped)
{
    const FailedSaveCase &c = GetParam();
    MusicItem stored;
    stored.artistName = QStringLiteral("Band");
    stored.title = QStringLiteral("Old");
    const qint32 id = m_record.SaveItem(m_db.get(), stored, -1);
    // The dialog is opened before the fault is set up, so it loads the post normally and only the
    // save meets the fault.
    auto dialog = Open(id);
    Type(Page(*dialog, "generalPage"), "title", QStringLiteral("Typed Title"));
    const QLatin1String fault(c.fault);
    // Declared outside the branch so that the second connection, and with it the lock, lives on
    // through the click. It stays null for the other faults.
    std::unique_ptr<CDatabase> other;
    if (fault == QLatin1String("locked")) {
        QString error;
        other = CDatabase::Open(m_db->FileName(), m_db->Password(), false, &error);
        ASSERT_TRUE(other) << qPrintable(error);
        // An exclusive SQLite transaction keeps other connections from writing, so the dialog's
        // own connection finds the catalog locked.
        ASSERT_TRUE(other->Execute(QStringLiteral("BEGIN EXCLUSIVE")));
    } else {
        // "gone" empties the table, so the update finds no row. "refused" leaves the row readable,
        // but the trigger aborts any update of it.
        ASSERT_TRUE(m_db->Execute(fault == QLatin1String("gone")
                                      ? QStringLiteral("DELETE FROM music")
                                      : QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON music BEGIN "
                                                       "SELECT RAISE(ABORT, 'refused'); END")));
    }
    QString text;
    AnswerNextMessage(&text);
    Click(*dialog, c.button);
    // Closing the second connection rolls back its open transaction and frees the catalog. For the
    // other faults there is nothing to close.
    other.reset();

    EXPECT_TRUE(text.startsWith(QLatin1String(c.message))) << text.toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(dialog->SavedAny());
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "title")->text(), QStringLiteral("Typed Title"));
    EXPECT_EQ(Child<QComboBox>(dialog.get(), "artist")->currentText(), QStringLiteral("Band"));
}

// A missing row has a message of its own. A locked catalog gets the general one, since the dialog
// can't tell whether the post is still there.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedSaveTest,
    ::testing::Values(FailedSaveCase{"gone", "saveAndClose", "This post no longer exists in the catalog."},
                      FailedSaveCase{"gone", "saveAndNew", "This post no longer exists in the catalog."},
                      FailedSaveCase{"refused", "saveAndClose", "The post could not be saved."},
                      FailedSaveCase{"refused", "saveAndNew", "The post could not be saved."},
                      FailedSaveCase{"locked", "saveAndClose", "The post could not be saved."}));

TEST_F(MusicItemDialogTest, LongNotesScrollInTheirPanelAndNeverSizeTheDialog)
{
    MusicItem stored;
    stored.artistName = QStringLiteral("A");
    stored.title = QStringLiteral("T");
    QStringList lines;
    // Sixty lines need far more height than the smallest dialog has, so a label that set the
    // dialog's size would make it grow.
    for (int i = 1; i <= 60; ++i)
        lines << QStringLiteral("note line %1").arg(i);
    stored.notes = lines.join(QLatin1Char('\n'));
    const qint32 id = m_record.SaveItem(m_db.get(), stored, -1);

    // The size of a dialog without notes is the reference for the one with sixty lines.
    const QSize plain = Open(-1)->size();
    auto dialog = Open(id);
    EXPECT_EQ(Child<QLabel>(dialog.get(), "quickNotes")->text(), stored.notes);
    EXPECT_EQ(dialog->size(), plain);
    const QRect screen = dialog->screen()->availableGeometry();
    // The frame geometry includes the title bar, so the whole window has to fit the screen.
    EXPECT_LE(dialog->frameGeometry().height(), screen.height());
    for (const char *button : {"saveAndNew", "saveAndClose", "close"}) {
        auto *push = Child<QPushButton>(dialog.get(), button);
        // mapTo turns the button's corner into dialog coordinates however deep the button is
        // nested, and contains asks for the whole button, not just a corner.
        EXPECT_TRUE(dialog->rect().contains(QRect(push->mapTo(dialog.get(), QPoint(0, 0)), push->size()))) << button;
    }
}

// A value deleted in the list manager stays deleted when an item that refers to it is saved again;
// a new item naming it gets a new active value.
TEST_F(MusicItemDialogTest, SavingAnItemKeepsItsDeletedValueDeleted)
{
    MusicItem stored;
    stored.artistName = QStringLiteral("Band");
    stored.title = QStringLiteral("Old");
    stored.genreName = QStringLiteral("Rock");
    const qint32 id = m_record.SaveItem(m_db.get(), stored, -1);
    // Counts the genre rows that meet a condition; "1" is true for every row and so counts them
    // all. The -1 for a failed query can't be mistaken for a count.
    auto genreRows = [this](const char *where) {
        CStatement stmt = m_db->Prepare(QStringLiteral("SELECT COUNT(*) FROM music_categories WHERE %1").arg(QLatin1String(where)));
        return stmt.Next() ? stmt.ColumnInt(0) : -1;
    };
    CStatement genre = m_db->Prepare(QStringLiteral("SELECT cat_id FROM music WHERE music_id = ?"));
    genre.BindInt(1, id);
    ASSERT_TRUE(genre.Next());
    const qint64 rockId = genre.ColumnInt(0);
    // This marks the value as deleted but keeps its row, so the item still refers to it and the
    // dialog can still show its name.
    ASSERT_TRUE(CDatabaseEx::SetRecordDeleted(m_db.get(), qint32(rockId), QStringLiteral("music_categories"),
                                              QStringLiteral("cat_id"), QStringLiteral("cat_deleted"), false));

    auto dialog = Open(id);
    EXPECT_EQ(Child<QComboBox>(dialog.get(), "genre")->currentText(), QStringLiteral("Rock"));
    Type(Page(*dialog, "generalPage"), "title", QStringLiteral("New Title"));
    Click(*dialog, "saveAndNew");
    // One row in all and none active: the save neither revived the deleted genre nor added a
    // second one beside it.
    EXPECT_EQ(genreRows("1"), 1);
    EXPECT_EQ(genreRows("cat_deleted = 0"), 0);
    CStatement again = m_db->Prepare(QStringLiteral("SELECT cat_id FROM music WHERE music_id = ?"));
    again.BindInt(1, id);
    ASSERT_TRUE(again.Next());
    EXPECT_EQ(again.ColumnInt(0), rockId);

    // The dialog now holds a new item with no link to the deleted row, so naming "Rock" here has
    // to produce an active value.
    TypeArtistAndTitle(*dialog, QStringLiteral("Band"), QStringLiteral("Another"));
    Type(Page(*dialog, "generalPage"), "genre", QStringLiteral("Rock"));
    Click(*dialog, "saveAndClose");
    EXPECT_EQ(genreRows("cat_deleted = 0"), 1);
}
