// The catalog's own password in the running program: asked for on open (three tries, with the
// keyring's stand-in), set, changed and removed from File > "Catalog Password...", and offered
// for a new catalog.
#include "gui_Keyboard.h"
#include "gui_MainWindowFixture.h"
#include "gui_modal.h"

#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "password/CatalogPasswordDlg.h"
#include "password/ChangePasswordDlg.h"
#include "settings/Settings.h"
#include "storage/CatalogRekey.h"
#include "storage/Database.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;
using TestSupport::PressKey;
using TestSupport::TypeText;

namespace {

// Takes string literals only, as QStringLiteral builds its data at compile time.
#define S QStringLiteral

// Opens a separate connection and closes it before returning, so the answer is about the file on
// disk and not about the connection the program holds.
bool OpensWith(const QString &path, const QString &key)
{
    QString error;
    return CDatabase::Open(path, key, false, &error) != nullptr;
}

// Clicks a check box on its box, which is where a click toggles it.
void Tick(QCheckBox *box)
{
    ASSERT_NE(box, nullptr);
    QStyleOptionButton option;
    option.initFrom(box);
    // The style decides where the indicator lies. The centre of the whole widget can fall beside
    // the box and its label when a layout has stretched it.
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
    // Holds only for a box that was clear before; a click on a ticked one would clear it.
    EXPECT_TRUE(box->isChecked());
}

class CatalogPasswordGuiTest : public ::testing::Test
{
protected:
    // Gives the fixture's catalog a password of its own before the program starts.
    void ProtectCatalog(const QString &password)
    {
        QString error;
        // At this point the file still opens with the key from the settings. The connection closes
        // on return, so the program later opens the rekeyed file by itself.
        std::unique_ptr<CDatabase> db =
            CDatabase::Open(fixture.CatalogPath(), fixture.Settings().CatalogPassword(), false, &error);
        ASSERT_TRUE(db) << error.toStdString();
        ASSERT_TRUE(CatalogRekey::ChangeKey(db, password, &error)) << error.toStdString();
    }
    // Takes the menu texts from the menu bar down, with their & marks. If the command opens a
    // modal dialog, trigger() comes back only after it has closed, so queue the handler first.
    void RunCommand(const QStringList &path)
    {
        QAction *action = FindMenuAction(fixture.Frame(), path);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
    }
    QString Messages() const { return fixture.sink.messages.join(QLatin1Char('\n')); }

    // Two items, which is where the later "Total Posts: 2" comes from; reading that count shows
    // that the catalog was really opened.
    CMainWindowFixture fixture{{{S("Abba"), S("Waterloo"), 1974, S("Pop")}, {S("Björk"), S("Debut"), 1993, S("Pop")}}};
};

} // namespace

TEST_F(CatalogPasswordGuiTest, AskedOnOpenWrongThenRightAndRemembered)
{
    ProtectCatalog(S("own secret"));
    // Has to be set before Start, because the catalog is opened, and its password asked for,
    // inside that call.
    fixture.chooser.askPasswords = true;
    QString firstText;
    // Starts as true so that the test also fails if the first dialog never appears.
    bool wrongShownFirst = true;
    QString secondWrong;
    HandleNextModalOf<CCatalogPasswordDlg>([&](CCatalogPasswordDlg *dialog) {
        firstText = dialog->findChildren<QLabel *>().first()->text();
        wrongShownFirst = dialog->findChild<QLabel *>(S("wrongPassword"))->isVisible();
        // Queued from inside the first dialog, before the wrong password is sent with Return, so
        // that it is waiting when the second dialog comes up.
        HandleNextModalOf<CCatalogPasswordDlg>([&](CCatalogPasswordDlg *again) {
            // The text is taken only from a visible label, so one comparison covers both that it
            // is shown and what it says.
            secondWrong = again->findChild<QLabel *>(S("wrongPassword"))->isVisible()
                ? again->findChild<QLabel *>(S("wrongPassword"))->text()
                : QString();
            TypeText(S("own secret"));
            Tick(again->findChild<QCheckBox *>(S("remember")));
            // The click on the check box may have taken the focus; Return is meant to be pressed
            // in the password field.
            TestSupport::FocusOn(again->findChild<QLineEdit *>(S("password")));
            PressKey(Qt::Key_Return);
        }, OtherModals::Pass);
        TypeText(S("wrong"));
        PressKey(Qt::Key_Return);
    }, OtherModals::Pass);
    fixture.Start();

    EXPECT_TRUE(firstText.contains(S("\"fixture.muf\""))) << firstText.toStdString();
    EXPECT_FALSE(wrongShownFirst);
    // Three tries less the one used leaves 2.
    EXPECT_EQ(secondWrong, S("The password was wrong. 2 tries left."));
    ASSERT_NE(fixture.Doc().GetDatabase(), nullptr) << Messages().toStdString();
    EXPECT_EQ(fixture.Frame().TotalCountText(), S("Total Posts: 2"));
    EXPECT_EQ(fixture.keyring.entries.value(fixture.CatalogPath()), S("own secret"));
    EXPECT_TRUE(fixture.sink.messages.isEmpty()) << Messages().toStdString();
}

TEST_F(CatalogPasswordGuiTest, CancelOpensNoCatalog)
{
    ProtectCatalog(S("own secret"));
    fixture.chooser.askPasswords = true;
    // The whole file as it was, read in a lambda so that it is closed again before the program
    // starts. Comparing it at the end shows that a cancelled open writes nothing to the catalog.
    const QByteArray before = [this] {
        QFile file(fixture.CatalogPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    HandleNextModalOf<CCatalogPasswordDlg>([](CCatalogPasswordDlg *) { PressKey(Qt::Key_Escape); }, OtherModals::Pass);
    fixture.Start(); // the start-up file dialog that follows a failed open is answered with Cancel
    EXPECT_EQ(fixture.Doc().GetDatabase(), nullptr);
    EXPECT_TRUE(fixture.sink.messages.isEmpty()) << Messages().toStdString();
    QFile file(fixture.CatalogPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(CatalogPasswordGuiTest, SetThenRemoveFromTheFileMenu)
{
    fixture.Start();
    const QStringList command{S("&File"), S("Catalog Pass&word...")};
    QStringList hints;
    // Both flags start with the value that fails, so a dialog that never opens cannot pass
    // unnoticed.
    bool askedCurrent = true;
    bool okWhileDiffering = true;
    HandleNextModalOf<CChangePasswordDlg>([&](CChangePasswordDlg *dialog) {
        askedCurrent = dialog->findChild<QLineEdit *>(S("currentPassword")) != nullptr;
        // One hint is noted for each state, in this order: nothing typed, a short password, two
        // that differ, two that match. The checks below index the list in the same order.
        hints << dialog->Hint();
        TypeText(S("abc"));
        hints << dialog->Hint();
        PressKey(Qt::Key_Tab);
        TypeText(S("abd"));
        hints << dialog->Hint();
        // Read while the fields hold "abc" and "abd", the state in which OK must be disabled.
        okWhileDiffering = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->isEnabled();
        TestSupport::ReplaceText(dialog->findChild<QLineEdit *>(S("newPassword")), S("a longer secret"));
        TestSupport::ReplaceText(dialog->findChild<QLineEdit *>(S("repeatPassword")), S("a longer secret"));
        hints << dialog->Hint();
        Tick(dialog->findChild<QCheckBox *>(S("remember")));
        TestSupport::FocusOn(dialog->findChild<QLineEdit *>(S("repeatPassword")));
        PressKey(Qt::Key_Return);
    }, OtherModals::Pass);
    RunCommand(command);

    EXPECT_FALSE(askedCurrent) << "a catalog with the default key has no password to ask first";
    // Stops here on a wrong count, since the next checks index up to hints[3].
    ASSERT_EQ(hints.size(), 4);
    EXPECT_TRUE(hints[0].startsWith(S("Empty: the catalog goes back to the default key"))) << hints[0].toStdString();
    // "abc" has 3 characters, below the limit of 8; "a longer secret" has 15 with its two spaces
    // and gets the plain count further down.
    EXPECT_EQ(hints[1], S("Short: 3 characters. A password of fewer than 8 characters is easy to guess."));
    EXPECT_EQ(hints[2], S("The two new passwords differ."));
    EXPECT_FALSE(okWhileDiffering);
    EXPECT_EQ(hints[3], S("15 characters."));
    ASSERT_TRUE(fixture.Doc().HasOwnPassword()) << Messages().toStdString();
    EXPECT_TRUE(Messages().contains(S("was changed"))) << Messages().toStdString();
    EXPECT_EQ(fixture.keyring.entries.value(fixture.CatalogPath()), S("a longer secret"));
    // Both directions count: the old key must no longer open the file, and the new one must.
    EXPECT_FALSE(OpensWith(fixture.CatalogPath(), fixture.Settings().CatalogPassword()));
    EXPECT_TRUE(OpensWith(fixture.CatalogPath(), S("a longer secret")));

    // Now the current password comes first; a wrong one keeps the dialog open and changes nothing.
    QString wrongHint;
    HandleNextModalOf<CChangePasswordDlg>([&](CChangePasswordDlg *dialog) {
        TypeText(S("not it"));
        PressKey(Qt::Key_Return); // the new password stays empty: back to the default key
        wrongHint = dialog->Hint();
        EXPECT_TRUE(dialog->isVisible());
        // Asked of the file itself while the dialog is still open: the refused attempt must have
        // left the key alone.
        EXPECT_TRUE(OpensWith(fixture.CatalogPath(), S("a longer secret")));
        // Only the current password is corrected. The new one is still empty, so this Return
        // removes the password.
        TestSupport::TypeInto(dialog->findChild<QLineEdit *>(S("currentPassword")), S("a longer secret"));
        PressKey(Qt::Key_Return);
    }, OtherModals::Pass);
    RunCommand(command);

    EXPECT_EQ(wrongHint, S("The current password is wrong. Nothing was changed."));
    EXPECT_FALSE(fixture.Doc().HasOwnPassword()) << Messages().toStdString();
    // Removing the password must also drop the remembered entry, which would no longer match the
    // catalog.
    EXPECT_FALSE(fixture.keyring.entries.contains(fixture.CatalogPath()));
    EXPECT_TRUE(OpensWith(fixture.CatalogPath(), fixture.Settings().CatalogPassword()));
    EXPECT_EQ(fixture.Frame().TotalCountText(), S("Total Posts: 2"));
    // The program is stopped first, so that anything it writes to the settings on its way out is
    // included in the search for the password.
    fixture.Stop();
    QFile ini(fixture.Path(S("Collection.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ini.readAll().contains("a longer secret"));
}

TEST_F(CatalogPasswordGuiTest, NewDatabaseAsksOnceForAPasswordOfItsOwn)
{
    fixture.Start();
    // Set only after Start, so the fixture's own catalog opens as usual and the one password
    // dialog belongs to the new catalog.
    fixture.chooser.askPasswords = true;
    fixture.chooser.answers << fixture.Path(S("new.muf"));
    fixture.sink.answer = true; // Yes, protect it
    QString title;
    bool askedCurrent = true;
    HandleNextModalOf<CChangePasswordDlg>([&](CChangePasswordDlg *dialog) {
        title = dialog->windowTitle();
        askedCurrent = dialog->findChild<QLineEdit *>(S("currentPassword")) != nullptr;
        // With no field for a current password, typing begins in the new password and Tab leads to
        // its repetition.
        TypeText(S("new catalog key"));
        PressKey(Qt::Key_Tab);
        TypeText(S("new catalog key"));
        PressKey(Qt::Key_Return);
    }, OtherModals::Pass);
    RunCommand({S("&File"), S("&New Database")});

    EXPECT_EQ(title, S("New Catalog Password"));
    EXPECT_FALSE(askedCurrent);
    ASSERT_NE(fixture.Doc().GetDatabase(), nullptr) << Messages().toStdString();
    EXPECT_EQ(fixture.Doc().GetDatabase()->FileName(), fixture.Path(S("new.muf")));
    // Exactly one message may hold the offer; a repeated question would raise the count.
    EXPECT_EQ(fixture.sink.messages.filter(S("protect the new catalog")).size(), 1) << Messages().toStdString();
    EXPECT_TRUE(OpensWith(fixture.Path(S("new.muf")), S("new catalog key")));
    // The new file must be locked with its own password from the start, so the key from the
    // settings does not open it.
    EXPECT_FALSE(OpensWith(fixture.Path(S("new.muf")), fixture.Settings().CatalogPassword()));
}
