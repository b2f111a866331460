/*
 * Runs the CSV import from the File menu to the database with small files, files longer than the
 * preview, malformed ones, and imports that are cancelled or whose file changes on the way. Import
 * opens the dialog on a file and passes it to a callback, which maps columns, takes snapshots with
 * Read and has to end the dialog itself, or the test would go on waiting in it. Most checks follow
 * once the dialog has closed and compare the snapshots with the stored posts. The window starts
 * with one post, which the totals from Count include. One test covers the CSV export instead.
 */
#include "gui_FileDialogs.h"
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"
#include "gui_Mnemonics.h"
#include "gui_ModalHelpers.h"

#include "csv/CsvImportDlg.h"
#include "csv/ImportRules.h"
#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "output/ListOutputDlg.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"
#include "views/ItemListCtrl.h"
#include "views/LeftView.h"
#include "views/TopView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

QString Fixture()
{
    return QDir(qEnvironmentVariable("CALYX_FIXTURES")).filePath(S("csv/discogs_collection.csv"));
}

// A missing widget ends only this function with a failure; the caller carries on after it.
void Click(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// What the import dialog showed when it opened, and what the test did with it.
struct Seen
{
    QString counts;
    QStringList duplicates;
    QStringList fields; // the field chosen for each column
    bool importEnabled = false;
};

Seen Read(CCsvImportDlg *dialog)
{
    Seen seen;
    // The first label tells of the file and its rows. Its text stays in counts only if no label
    // has the accessible name Counts.
    seen.counts = dialog->findChild<QLabel *>()->text();
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->accessibleName() == S("Counts"))
            seen.counts = label->text();
    auto *duplicates = dialog->findChild<QListWidget *>();
    for (int i = 0; i < duplicates->count(); ++i)
        seen.duplicates << duplicates->item(i)->text();
    auto *mapping = dialog->findChild<QTableWidget *>();
    // The table has one row for each column of the file, and the box that chooses its field sits
    // in table column 1. Each row needs such a box, since the result of the cast is used at once.
    for (int row = 0; row < mapping->rowCount(); ++row)
        seen.fields << qobject_cast<QComboBox *>(mapping->cellWidget(row, 1))->currentText();
    seen.importEnabled = TestSupport::ButtonWithText(dialog, S("&Import"))->isEnabled();
    return seen;
}

// A file of rows "Name,Title": Name N, Album N from line 2 on; bad, when given, replaces a line.
QString WriteRows(const QString &path, int rows, int badLine = 0, const QByteArray &bad = QByteArray())
{
    // Opening for writing empties a file that is already there, so a second call on the same path
    // replaces its contents. An empty result means the file could not be opened.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    QByteArray bytes = "Name,Title\n";
    for (int line = 2; line <= rows + 1; ++line)
        bytes += line == badLine ? bad + '\n'
                                 : "Name " + QByteArray::number(line) + ",Album " + QByteArray::number(line) + '\n';
    file.write(bytes);
    return path;
}

// Each box has its column's heading in its accessible name. The result is null when the file has
// no such column.
QComboBox *FieldOf(CCsvImportDlg *dialog, const QString &column)
{
    for (QComboBox *combo : dialog->findChildren<QComboBox *>())
        if (combo->accessibleName() == S("Field of ") + column)
            return combo;
    return nullptr;
}

// Chooses "Artist" for the column by typing its name into the field's box, as a person does. Each
// key checks the whole file again, which is slow under the sanitizers, so the box waits for the
// whole name as for a fast typist. False (a failure) when the box shows another field: the
// dialog is then closed, so that a wrong field fails the test instead of leaving it waiting.
bool MapToArtist(CCsvImportDlg *dialog, const QString &column)
{
    QComboBox *combo = FieldOf(dialog, column);
    if (!combo) {
        ADD_FAILURE() << "no field box for " << column.toStdString();
        dialog->reject();
        return false;
    }
    // Qt joins keys that follow each other within this interval into one search word. At 600000
    // ms, ten minutes, a slow check between two keys cannot make it start a new word. The interval
    // holds for the whole application, so it is put back as soon as the name is typed.
    const int interval = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(600000);
    TestSupport::FocusOn(combo);
    TestSupport::TypeText(S("Artist"));
    QApplication::setKeyboardInputInterval(interval);
    if (combo->currentText() == S("Artist"))
        return true;
    // The dialog is rejected on this path, so callers have to return at once on false and not use
    // its buttons any more.
    ADD_FAILURE() << "the box shows " << combo->currentText().toStdString();
    dialog->reject();
    return false;
}

// Clicks Cancel in the progress of the import (not of the check) once it shows; the watch it
// returns is deleted by the test, so that it never acts in a later one.
QPointer<QTimer> CancelTheImportOnceItShows()
{
    auto *timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [timer] {
        // Ticks that find no dialog, or one with another text such as the progress of the check,
        // do nothing, and the timer keeps running.
        auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!progress || !progress->isVisible() || progress->labelText() != S("Importing the posts..."))
            return;
        // Stopped before the click, because the click can lead to further events and a second tick
        // must not act on them. Once deleteLater has taken effect the returned QPointer is null,
        // so the delete in the test does no harm.
        timer->stop();
        timer->deleteLater();
        QTest::mouseClick(progress->findChild<QPushButton *>(), Qt::LeftButton);
    });
    timer->start(10);
    return timer;
}

class CsvImportDialogTest : public ::testing::Test
{
protected:
    // The fixture is declared at the end of the class, but members are built before the
    // constructor's body runs, so it can be started here.
    CsvImportDialogTest() { fixture.Start(); }

    CMainFrame &Frame() { return fixture.Frame(); }
    qint64 Count() { return CMusicRecord().CountItems(fixture.Doc().GetDatabase(), false); }

    // File › Import › Collection Export (CSV)... on path; act runs in the import dialog.
    void Import(const QString &path, const std::function<void(CCsvImportDlg *)> &act)
    {
        // The handlers are nested in the order in which the windows open: the one for the import
        // dialog is set up before the file is chosen, since choosing the file brings that dialog
        // up.
        TestSupport::OnModal<QFileDialog>([path, act](QFileDialog *dialog) {
            TestSupport::OnModal<CCsvImportDlg>(act);
            ChooseFile(dialog, path);
        });
        QAction *action = FindMenuAction(Frame(), {S("&File"), S("&Import"), S("Collection Export (CSV)...")});
        ASSERT_NE(action, nullptr);
        action->trigger();
    }

    // Ordered by id, so the fixture's post comes first and the imported ones follow in the order
    // of the file. The tests that look at the last name rely on this.
    QStringList Artists()
    {
        QStringList names;
        CStatement read = fixture.Doc().GetDatabase()->Prepare(
            S("SELECT artist_name FROM music JOIN music_artists USING (artist_id) ORDER BY music_id"));
        while (read.Next())
            names << read.ColumnText(0);
        return names;
    }

    CMainWindowFixture fixture{{{S("Abba"), S("Waterloo"), 1974, S("Pop")}}};
};

} // namespace

TEST_F(CsvImportDialogTest, PreviewThenImportRefreshesListAndTree)
{
    Seen seen;
    Import(Fixture(), [&seen](CCsvImportDlg *dialog) {
        seen = Read(dialog);
        Click(TestSupport::ButtonWithText(dialog, S("&Import")));
    });
    EXPECT_EQ(seen.counts, S("4 new, 0 duplicates: 4 posts will be imported."));
    EXPECT_TRUE(seen.duplicates.isEmpty());
    // Asserted rather than expected, because the lines below read the ninth field by its index.
    ASSERT_EQ(seen.fields.size(), 13);
    EXPECT_EQ(seen.fields.mid(0, 5), QStringList({S("Label Number"), S("Artist (Discogs name)"), S("Title"),
                                                  S("Label (first Discogs label)"),
                                                  S("Media Type and notes (Discogs format)")}));
    EXPECT_EQ(seen.fields.at(8), S("ignore"));
    // The fixture's post and the four from the file; the list has to agree with the database.
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(Frame().List().List().model()->rowCount(), 5);
    EXPECT_NE(FindTreeNode(Frame().Tree(), S("Björk")), nullptr);
}

TEST_F(CsvImportDialogTest, ReimportShowsTheDuplicatesAndSkipsThemUnlessAsked)
{
    Import(Fixture(), [](CCsvImportDlg *dialog) { Click(TestSupport::ButtonWithText(dialog, S("&Import"))); });
    ASSERT_EQ(Count(), 5);

    Seen before, after;
    Import(Fixture(), [&](CCsvImportDlg *dialog) {
        before = Read(dialog);
        auto *duplicatesToo = dialog->findChild<QCheckBox *>();
        // On its box, at the left end: the check box spans the dialog's width.
        QTest::mouseClick(duplicatesToo, Qt::LeftButton, Qt::NoModifier, QPoint(6, duplicatesToo->height() / 2));
        after = Read(dialog);
        Click(TestSupport::ButtonWithText(dialog, S("Cancel")));
    });
    // The same file again: its four posts are now known, so nothing is new and Import stays
    // disabled until the duplicates are asked for.
    EXPECT_EQ(before.counts, S("0 new, 4 duplicates: 0 posts will be imported."));
    EXPECT_EQ(before.duplicates.size(), 4);
    EXPECT_EQ(before.duplicates.first(), S("Line 2: The Beatles - Abbey Road"));
    EXPECT_FALSE(before.importEnabled);
    EXPECT_EQ(after.counts, S("0 new, 4 duplicates: 4 posts will be imported."));
    EXPECT_TRUE(after.importEnabled);
    EXPECT_EQ(Count(), 5); // cancelled: nothing more
}

TEST_F(CsvImportDialogTest, TheMappingIsChosenByKeyboard)
{
    const QString path = fixture.Path(S("names.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Semicolons separate the fields here. Only the heading Title is matched by itself; Name and
    // Shelf start out as ignored, so the artist has to be chosen by hand.
    file.write("Name;Title;Shelf\nDusty Springfield;Dusty in Memphis;B2\n");
    file.close();

    Seen unmapped, mapped;
    Import(path, [&](CCsvImportDlg *dialog) {
        unmapped = Read(dialog);
        QComboBox *name = nullptr;
        for (QComboBox *combo : dialog->findChildren<QComboBox *>())
            if (combo->accessibleName() == S("Field of Name"))
                name = combo;
        ASSERT_NE(name, nullptr);
        // From the table, Tab reaches the first column's box.
        TestSupport::FocusOn(dialog->findChild<QTableWidget *>());
        TestSupport::PressKey(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), name);
        // The keys go to whatever Tab reached, without setting the focus on the box. This small
        // file is checked quickly, so the typing interval is not changed as in MapToArtist.
        TestSupport::TypeText(S("Artist"));
        mapped = Read(dialog);
        Click(TestSupport::ButtonWithText(dialog, S("&Import")));
    });
    EXPECT_EQ(unmapped.fields, QStringList({S("ignore"), S("Title"), S("ignore")}));
    EXPECT_TRUE(unmapped.counts.startsWith(S("Nothing can be imported: No column of this file maps to Artist or Title")))
        << unmapped.counts.toStdString();
    EXPECT_FALSE(unmapped.importEnabled);
    EXPECT_EQ(mapped.fields.first(), S("Artist"));
    EXPECT_EQ(mapped.counts, S("1 new, 0 duplicates: 1 post will be imported."));
    EXPECT_EQ(Count(), 2);
}

TEST_F(CsvImportDialogTest, AMalformedFileIsRefusedWithItsLine)
{
    const QString path = fixture.Path(S("broken.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Artist,Title\nA,B\nC,\"D\n");
    file.close();
    QString told;
    TestSupport::OnModal<QFileDialog>([&](QFileDialog *dialog) {
        // No import dialog opens for such a file. The message follows the choice of the file
        // directly, which is why the test sets up its own handlers and does not use Import.
        TestSupport::OnModal<QMessageBox>([&](QMessageBox *box) {
            told = box->text();
            box->accept();
        });
        ChooseFile(dialog, path);
    });
    FindMenuAction(Frame(), {S("&File"), S("&Import"), S("Collection Export (CSV)...")})->trigger();
    EXPECT_TRUE(told.contains(S("Line 3: a quoted field is not closed."))) << told.toStdString();
    EXPECT_TRUE(told.contains(S("nothing was imported"))) << told.toStdString();
    EXPECT_EQ(Count(), 1);
}

TEST_F(CsvImportDialogTest, CsvExportWritesTheCheckedColumns)
{
    const QString path = fixture.Path(S("list.csv"));
    TestSupport::OnModal<CListOutputDlg>([path](CListOutputDlg *dialog) {
        TestSupport::OnModal<QFileDialog>([path, dialog](QFileDialog *files) {
            ChooseFile(files, path);
            // Saving leaves the output dialog open, so it has to be closed. The zero timer leaves
            // that to the event loop, so the dialog is not closed from inside the handler of the
            // file dialog it has opened.
            QTimer::singleShot(0, dialog, &QDialog::reject);
        });
        Click(TestSupport::ButtonWithText(dialog, S("&Save As")));
    });
    QAction *action = FindMenuAction(Frame(), {S("&File"), S("&Export as"), S("CSV Format")});
    ASSERT_NE(action, nullptr);
    action->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Compares bytes, so the UTF-8 byte order mark and the CRLF line ends are checked as well. The
    // literal is split after the mark because the A of Artist would otherwise be read as one more
    // hex digit.
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF" "Artist,Title,Record Year\r\nAbba,Waterloo,1974\r\n"));
}

TEST_F(CsvImportDialogTest, AByteThatIsNotUtf8LetsTheUserChooseTheEncoding)
{
    const QString path = fixture.Path(S("mixed.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Artist,Title\nBj\xC3\xB6rk,Debut\nSigur R\xF3s,Takk\n");
    file.close();

    Seen refused, chosen;
    Import(path, [&](CCsvImportDlg *dialog) {
        refused = Read(dialog);
        // Alt+E has to bring the focus to a combo box; the W typed next then picks the encoding
        // that begins with that letter.
        TestSupport::PressKeyIn(dialog, Qt::Key_E, Qt::AltModifier);
        ASSERT_NE(qobject_cast<QComboBox *>(QApplication::focusWidget()), nullptr);
        TestSupport::TypeText(S("W"));
        chosen = Read(dialog);
        Click(TestSupport::ButtonWithText(dialog, S("&Import")));
    });
    EXPECT_TRUE(refused.counts.startsWith(S("Nothing can be imported: Line 3: the byte 0xf3 is not UTF-8")))
        << refused.counts.toStdString();
    EXPECT_FALSE(refused.importEnabled);
    EXPECT_EQ(chosen.counts, S("2 new, 0 duplicates: 2 posts will be imported.")) << chosen.counts.toStdString();
    EXPECT_EQ(chosen.fields, QStringList({S("Artist"), S("Title")}));
    EXPECT_EQ(Count(), 3);
}

TEST_F(CsvImportDialogTest, EachControlHasItsOwnAltLetter)
{
    // Starts with an entry, so the test fails if the dialog never opens; an empty list would look
    // like success.
    QStringList shared{S("not seen")};
    Import(Fixture(), [&shared](CCsvImportDlg *dialog) {
        shared = TestSupport::SharedMnemonics(*dialog);
        dialog->reject();
    });
    EXPECT_EQ(shared, QStringList());
}

// Beyond the rows the preview reads, the counts still come from the whole file and the import
// fills the fields as they were chosen.
TEST_F(CsvImportDialogTest, ABigFileIsPreviewedFromItsStartAndImportedWithTheChosenFields)
{
    // Three times the rows of the preview, so that most of the file lies beyond what the dialog
    // shows.
    const int rows = int(kCsvPreviewRows) * 3;
    const QString path = WriteRows(fixture.Path(S("big.csv")), rows);
    QString file, firstValue;
    Seen unmapped, mapped;
    Import(path, [&](CCsvImportDlg *dialog) {
        // Table column 2 shows a value from the file's first rows, and table row 0 stands for the
        // file's first column, Name.
        firstValue = dialog->findChild<QTableWidget *>()->item(0, 2)->text();
        unmapped = Read(dialog);
        if (!MapToArtist(dialog, S("Name")))
            return;
        file = dialog->findChild<QLabel *>()->text();
        mapped = Read(dialog);
        Click(TestSupport::ButtonWithText(dialog, S("&Import")));
    });
    EXPECT_TRUE(file.endsWith(S("(%1 rows)").arg(rows))) << file.toStdString();
    EXPECT_EQ(firstValue, S("Name 2"));
    EXPECT_TRUE(unmapped.counts.startsWith(S("Nothing can be imported: No column of this file maps to Artist")));
    // Both places marked %1 are filled by the one arg call, so the new posts and the posts to
    // import have to be the same number.
    EXPECT_EQ(mapped.counts, S("%1 new, 0 duplicates: %1 posts will be imported.").arg(rows));
    const QStringList artists = Artists();
    ASSERT_EQ(artists.size(), rows + 1);
    EXPECT_EQ(artists.last(), S("Name %1").arg(rows + 1));
}

// The preview reads only the file's start; what is wrong further on is found by the check.
TEST_F(CsvImportDialogTest, AFaultFarIntoABigFileIsToldInTheDialog)
{
    const int rows = 40000; // more than the megabyte the preview reads
    const QString path = WriteRows(fixture.Path(S("far.csv")), rows, rows, "Name X,\"Album X");
    Seen seen;
    QString firstValue;
    Import(path, [&](CCsvImportDlg *dialog) {
        // Table row 1 is the Title column. The preview has to be filled from the start of the file
        // in spite of the fault further on.
        firstValue = dialog->findChild<QTableWidget *>()->item(1, 2)->text();
        if (!MapToArtist(dialog, S("Name")))
            return;
        seen = Read(dialog);
        Click(TestSupport::ButtonWithText(dialog, S("Cancel")));
    });
    EXPECT_EQ(firstValue, S("Album 2"));
    EXPECT_TRUE(seen.counts.startsWith(S("Nothing can be imported: Line %1: ").arg(rows))) << seen.counts.toStdString();
    EXPECT_FALSE(seen.importEnabled);
    EXPECT_EQ(Count(), 1);
}

TEST_F(CsvImportDialogTest, CancelDuringTheImportStoresNothing)
{
    // Enough rows for the import to be still running when the timer, which looks every 10 ms,
    // finds its progress.
    const QString path = WriteRows(fixture.Path(S("long.csv")), 60000);
    QString told;
    QPointer<QTimer> cancel;
    Import(path, [&](CCsvImportDlg *dialog) {
        if (!MapToArtist(dialog, S("Name")))
            return;
        // Both the watch and the handler for the message have to be ready before Import is
        // clicked, since they act while that click is being handled.
        cancel = CancelTheImportOnceItShows();
        TestSupport::OnModal<QMessageBox>([&told](QMessageBox *box) {
            told = box->text();
            box->accept();
        });
        Click(TestSupport::ButtonWithText(dialog, S("&Import")));
        // A cancelled import returns to the import dialog, which then has to be closed with its
        // own Cancel button.
        Click(TestSupport::ButtonWithText(dialog, S("Cancel")));
    });
    // Needed when the progress never showed and the watch is still running. If the watch has
    // already gone, the pointer is null and deleting it does nothing.
    delete cancel;
    EXPECT_EQ(told, S("The import was cancelled; nothing was imported."));
    EXPECT_EQ(Count(), 1);
}

TEST_F(CsvImportDialogTest, AFileChangedAfterItsCheckIsRefusedWithNothingImported)
{
    const QString path = WriteRows(fixture.Path(S("changing.csv")), 3);
    QString told;
    Seen before, after;
    Import(path, [&](CCsvImportDlg *dialog) {
        if (!MapToArtist(dialog, S("Name")))
            return;
        before = Read(dialog);
        WriteRows(path, 3, 3, "Name 3,Another Album");
        TestSupport::OnModal<QMessageBox>([&told](QMessageBox *box) {
            told = box->text();
            box->accept();
        });
        Click(TestSupport::ButtonWithText(dialog, S("&Import")));
        // The refused import leaves the dialog open, so it can be read a second time before it is
        // cancelled.
        after = Read(dialog);
        Click(TestSupport::ButtonWithText(dialog, S("Cancel")));
    });
    EXPECT_EQ(before.counts, S("3 new, 0 duplicates: 3 posts will be imported."));
    EXPECT_EQ(told, S("The posts could not be imported; nothing was imported."));
    // The message box gives only the general text; the reason goes to the fixture's message sink
    // and has to be the last one there. The test for an empty list comes first because last()
    // needs at least one entry.
    const QStringList &messages = fixture.sink.messages;
    EXPECT_TRUE(!messages.isEmpty() && messages.last().endsWith(S("The file changed after it was checked; nothing was imported.")))
        << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Count(), 1);
    // Checked again: the dialog now shows the file as it is.
    EXPECT_EQ(after.counts, S("3 new, 0 duplicates: 3 posts will be imported."));
    EXPECT_TRUE(after.importEnabled);
}

// The start of the file is plain ASCII; the one Windows-1252 byte far on decides how the whole
// file is read, for the check and the import alike.
TEST_F(CsvImportDialogTest, AnEncodingFoundFarIntoTheFileIsTheOneImported)
{
    const int rows = 40000;
    // Line rows + 1 is the very last one, so nothing before it hints at the encoding.
    const QString path = WriteRows(fixture.Path(S("latin.csv")), rows, rows + 1, "Sigur R\xF3s,Takk");
    Seen seen;
    Import(path, [&](CCsvImportDlg *dialog) {
        if (!MapToArtist(dialog, S("Name")))
            return;
        seen = Read(dialog);
        Click(TestSupport::ButtonWithText(dialog, S("&Import")));
    });
    EXPECT_EQ(seen.counts, S("%1 new, 0 duplicates: %1 posts will be imported.").arg(rows));
    const QStringList artists = Artists();
    ASSERT_EQ(artists.size(), rows + 1);
    // The byte F3 has to arrive as the letter U+00F3, which is what Windows-1252 makes of it. The
    // imported name shows that the import itself used this encoding and not just the check.
    EXPECT_EQ(artists.last(), S("Sigur R\u00F3s"));
}

TEST_F(CsvImportDialogTest, ManyDuplicatesAreCountedAndTheFirstOfThemListed)
{
    // 500 more than the dialog lists, so the list has to be cut short while the count stays
    // complete.
    const int rows = kListedDuplicates + 500;
    const QString path = WriteRows(fixture.Path(S("again.csv")), rows);
    // One rule for each column of the file, in the order of the columns: Name goes to the artist
    // and Title to the title.
    const QVector<int> mapping{FindImportRule(S("artist_name")), FindImportRule(S("title"))};
    CsvFilePlan plan;
    QString error;
    ASSERT_TRUE(PlanCsvFile(fixture.Doc().GetDatabase(), path, CsvEncoding::Automatic, plan, &error, mapping))
        << error.toStdString();
    // The file is imported once without the dialog, so every row in it is a duplicate when the
    // dialog opens it. The result has to equal the number of rows, or the counts below would mean
    // nothing.
    ASSERT_EQ(RunCsvFileImport(fixture.Doc().GetDatabase(), plan, false), rows);
    Seen seen;
    Import(path, [&](CCsvImportDlg *dialog) {
        if (!MapToArtist(dialog, S("Name")))
            return;
        seen = Read(dialog);
        Click(TestSupport::ButtonWithText(dialog, S("Cancel")));
    });
    EXPECT_EQ(seen.counts, S("0 new, %1 duplicates: 0 posts will be imported.").arg(rows));
    // The listed duplicates and one closing entry, which tells how many were left out.
    ASSERT_EQ(seen.duplicates.size(), kListedDuplicates + 1);
    EXPECT_EQ(seen.duplicates.first(), S("Line 2: Name 2 - Album 2"));
    EXPECT_EQ(seen.duplicates.last(), S("... and 500 more"));
}
