#include "Utf8.h"
#include "TestSupport.h"
#include "gui_FileCommands.h"
#include "gui_FileDialogs.h"
#include "gui_Keyboard.h"
#include "gui_ImportDialogFixture.h"
#include "gui_MainWindowFixture.h"
#include "gui_Mnemonics.h"
#include "gui_modal.h"

#include "csv/CsvImportDlg.h"
#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "output/ListOutputDlg.h"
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
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

using TestSupport::S;

QString Fixture()
{
    return QDir(qEnvironmentVariable("CALYX_FIXTURES")).filePath(S("csv/discogs_collection.csv"));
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
    seen.counts = dialog->findChild<QLabel *>()->text();
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->accessibleName() == S("Counts"))
            seen.counts = label->text();
    auto *duplicates = dialog->findChild<QListWidget *>();
    for (int i = 0; i < duplicates->count(); ++i)
        seen.duplicates << duplicates->item(i)->text();
    auto *mapping = dialog->findChild<QTableWidget *>();
    for (int row = 0; row < mapping->rowCount(); ++row)
        seen.fields << qobject_cast<QComboBox *>(mapping->cellWidget(row, 1))->currentText();
    seen.importEnabled = TestSupport::ButtonWithText(dialog, S("&Import"))->isEnabled();
    return seen;
}

class CsvImportDialogTest : public CImportDialogTest<CCsvImportDlg>
{
protected:
    CsvImportDialogTest() { fixture.Start(); }

    // File › Import › Collection Export (CSV)... on path; act runs in the import dialog.
    void Import(const QString &path, const std::function<void(CCsvImportDlg *)> &act)
    {
        ImportWith(S("Collection Export (CSV)..."), path, act);
    }
};

} // namespace

TEST_F(CsvImportDialogTest, PreviewThenImportRefreshesListAndTree)
{
    Seen seen;
    Import(Fixture(), [&seen](CCsvImportDlg *dialog) {
        seen = Read(dialog);
        TestSupport::ClickButton(dialog, S("&Import"));
    });
    EXPECT_EQ(seen.counts, S("4 new, 0 duplicates: 4 posts will be imported."));
    EXPECT_TRUE(seen.duplicates.isEmpty());
    ASSERT_EQ(seen.fields.size(), 13);
    EXPECT_EQ(seen.fields.mid(0, 5), QStringList({S("Label Number"), S("Artist (Discogs name)"), S("Title"),
                                                  S("Label (first Discogs label)"),
                                                  S("Media Type and notes (Discogs format)")}));
    EXPECT_EQ(seen.fields.at(8), S("ignore"));
    EXPECT_EQ(Count(), 5);
    EXPECT_EQ(Frame().List().List().model()->rowCount(), 5);
    EXPECT_NE(FindTreeNode(Frame().Tree(), S("Björk")), nullptr);
}

TEST_F(CsvImportDialogTest, ReimportShowsTheDuplicatesAndSkipsThemUnlessAsked)
{
    Import(Fixture(), [](CCsvImportDlg *dialog) { TestSupport::ClickButton(dialog, S("&Import")); });
    ASSERT_EQ(Count(), 5);

    Seen before, after;
    Import(Fixture(), [&](CCsvImportDlg *dialog) {
        before = Read(dialog);
        auto *duplicatesToo = dialog->findChild<QCheckBox *>();
        // On its box, at the left end: the check box spans the dialog's width.
        QTest::mouseClick(duplicatesToo, Qt::LeftButton, Qt::NoModifier, QPoint(6, duplicatesToo->height() / 2));
        after = Read(dialog);
        TestSupport::ClickButton(dialog, S("Cancel"));
    });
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
    TestSupport::WriteFile(path, "Name;Title;Shelf\nDusty Springfield;Dusty in Memphis;B2\n");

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
        TestSupport::TypeText(S("Artist"));
        mapped = Read(dialog);
        TestSupport::ClickButton(dialog, S("&Import"));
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
    TestSupport::WriteFile(path, "Artist,Title\nA,B\nC,\"D\n");
    const QString told = MessageOnFile(Frame(), {S("&File"), S("&Import"), S("Collection Export (CSV)...")}, path);
    EXPECT_TRUE(told.contains(S("Line 3: a quoted field is not closed."))) << told.toStdString();
    EXPECT_TRUE(told.contains(S("nothing was imported"))) << told.toStdString();
    EXPECT_EQ(Count(), 1);
}

TEST_F(CsvImportDialogTest, CsvExportWritesTheCheckedColumns)
{
    const QString path = fixture.Path(S("list.csv"));
    HandleNextModalOf<CListOutputDlg>([path](CListOutputDlg *dialog) {
        HandleNextModalOf<QFileDialog>([path, dialog](QFileDialog *files) {
            ChooseFile(files, path);
            QTimer::singleShot(0, dialog, &QDialog::reject);
        }, OtherModals::Pass);
        TestSupport::ClickButton(dialog, S("&Save As"));
    }, OtherModals::Pass);
    QAction *action = FindMenuAction(Frame(), {S("&File"), S("&Export as"), S("CSV Format")});
    ASSERT_NE(action, nullptr);
    action->trigger();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("\xEF\xBB\xBF" "Artist,Title,Record Year\r\nAbba,Waterloo,1974\r\n"));
}

TEST_F(CsvImportDialogTest, AByteThatIsNotUtf8LetsTheUserChooseTheEncoding)
{
    const QString path = fixture.Path(S("mixed.csv"));
    TestSupport::WriteFile(path, "Artist,Title\nBj\xC3\xB6rk,Debut\nSigur R\xF3s,Takk\n");

    Seen refused, chosen;
    Import(path, [&](CCsvImportDlg *dialog) {
        refused = Read(dialog);
        TestSupport::PressKeyIn(dialog, Qt::Key_E, Qt::AltModifier);
        ASSERT_NE(qobject_cast<QComboBox *>(QApplication::focusWidget()), nullptr);
        TestSupport::TypeText(S("W"));
        chosen = Read(dialog);
        TestSupport::ClickButton(dialog, S("&Import"));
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
    QStringList shared{S("not seen")};
    Import(Fixture(), [&shared](CCsvImportDlg *dialog) {
        shared = TestSupport::SharedMnemonics(*dialog);
        dialog->reject();
    });
    EXPECT_EQ(shared, QStringList());
}
