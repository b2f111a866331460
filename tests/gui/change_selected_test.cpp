/*
 * Changes several posts at once through the real main window, using keyboard and mouse, and then
 * reads the posts back from the database. A quick filter and a select-all choose the posts, the
 * command's action opens the dialog, and a handler set up with OnModal fills it in. That handler
 * has to be in place before the action is triggered, because the checks right after the trigger
 * count on the dialog having closed by then. One test accepts the values; the other enters a date
 * that cannot be read and expects the chosen posts to stay as they were.
 */
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"
#include "gui_ModalHelpers.h"

#include "document/CollectionDoc.h"
#include "editor/ChangeSelectedDlg.h"
#include "editor/DateField.h"
#include "frame/Commands.h"
#include "frame/MainFrame.h"
#include "views/ItemListCtrl.h"
#include "views/ItemListModel.h"
#include "views/QuickFilterEdit.h"
#include "views/TopView.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

QString S(const char *text)
{
    return QString::fromUtf8(text);
}

// Two of the four posts match "kestrel" and both are Pop, so a test can tell changed posts from
// the ones it must not touch.
QList<FixtureItem> Items()
{
    return {{S("Kestrel Avenue"), S("Night Drive"), 2001, S("Pop")},
            {S("Moss Garden"), S("Lichen"), 2002, S("Ambient")},
            {S("Kestrel Avenue"), S("Daybreak"), 2003, S("Pop")},
            {S("Björk"), S("Debut"), 1993, S("Pop")}};
}

class ChangeSelectedTest : public ::testing::Test
{
protected:
    CMainWindowFixture fixture{Items()};

    void SetUp() override { fixture.Start(); }
    CCollectionDoc &Doc() { return fixture.Doc(); }
    CMainFrame &Frame() { return fixture.Frame(); }
    CTopView &List() { return Frame().List(); }
    // Reads from the database and not from the list, so the checks see what was really stored. A
    // failed load is reported as a failure, but the test goes on with the item as it is.
    MusicItem Load(qint32 id)
    {
        MusicItem item;
        EXPECT_TRUE(Doc().GetMusicRecord().LoadItem(Doc().GetDatabase(), id, item).Value());
        return item;
    }
    // The posts a quick filter finds, all selected.
    QVector<qint32> SelectFiltered(const QString &words)
    {
        TestSupport::FocusOn(&List().List());
        TestSupport::PressKey(Qt::Key_K, Qt::ControlModifier);
        TestSupport::TypeText(words);
        // The filter may still be working after the last key. Selecting before it is done could
        // take rows that do not match the words.
        EXPECT_TRUE(QTest::qWaitFor([this] { return !List().IsQuickFilterBusy(); }, 20000));
        // The list needs the focus again, or the select-all key would not reach its rows.
        TestSupport::FocusOn(&List().List());
        TestSupport::PressKey(Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
        return List().SelectedItems();
    }
};

TEST_F(ChangeSelectedTest, OkGivesEverySelectedPostOfASearchTheTickedFields)
{
    const QVector<qint32> chosen = SelectFiltered(S("kestrel"));
    ASSERT_EQ(chosen.size(), 2);
    TestSupport::OnModal<CChangeSelectedDlg>([](CChangeSelectedDlg *dialog) {
        TestSupport::TypeInto(dialog->findChild<QWidget *>(QStringLiteral("location_name")), S("Shelf 2"));
        auto *grade = dialog->findChild<QSpinBox *>(QStringLiteral("grade"));
        TestSupport::FocusOn(grade);
        // The test expects a grade of 8 afterwards, so this counts on the box opening at 0 and
        // going up by 1 for each key.
        for (int i = 0; i < 8; ++i)
            TestSupport::PressKey(Qt::Key_Up);
        TestSupport::TypeInto(dialog->findChild<QWidget *>(QStringLiteral("notes")), S("signed"));
        EXPECT_TRUE(dialog->SetBox(S("location_name"))->isChecked()); // typing ticks the box
        EXPECT_FALSE(dialog->SetBox(S("cat_name"))->isChecked());
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    Frame().Action(ID_CHANGE_SELECTED)->trigger();
    for (const qint32 id : chosen) {
        const MusicItem item = Load(id);
        EXPECT_EQ(item.locationName, S("Shelf 2"));
        EXPECT_EQ(item.grade, 8);
        EXPECT_EQ(item.notes, S("signed"));
        EXPECT_EQ(item.genreName, S("Pop")); // not ticked: kept
    }
    // Posts outside the selection had no location to begin with, so an empty one shows they were
    // left alone.
    for (const qint32 id : List().Model().AllItemIds()) {
        if (!chosen.contains(id))
            EXPECT_TRUE(Load(id).locationName.isEmpty());
    }
}

TEST_F(ChangeSelectedTest, AnUnreadableValueIsRefusedWithItsFieldAndNothingChanges)
{
    const QVector<qint32> chosen = SelectFiltered(S("kestrel"));
    ASSERT_EQ(chosen.size(), 2);
    QString refusal;
    bool stayedOpen = false;
    TestSupport::OnModal<CChangeSelectedDlg>([&](CChangeSelectedDlg *dialog) {
        TestSupport::TypeInto(dialog->findChild<QWidget *>(QStringLiteral("location_name")), S("Attic"));
        // There is no month 31, so this is no date whichever part is read as the month. The
        // location typed before it is fine, which lets the end of the test show that one bad field
        // holds back the good ones too.
        TestSupport::TypeInto(dialog->findChild<CDateField *>(QStringLiteral("purchasedate"))->Edit(), S("31.31.2024"));
        TestSupport::OnModal<QMessageBox>([&](QMessageBox *box) {
            refusal = box->text();
            box->accept();
        });
        QTest::mouseClick(dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // The message may come after the click has returned, so the test waits for its text before
        // it looks at the dialog.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !refusal.isEmpty(); }, 20000));
        stayedOpen = dialog->isVisible();
        // The refusal leaves the dialog open; unless it is closed here, the trigger below would
        // not come back.
        dialog->reject();
    });
    Frame().Action(ID_CHANGE_SELECTED)->trigger();
    EXPECT_TRUE(refusal.contains(S("Purchase Date"))) << refusal.toStdString();
    EXPECT_TRUE(stayedOpen);
    for (const qint32 id : chosen)
        EXPECT_TRUE(Load(id).locationName.isEmpty());
}

} // namespace
