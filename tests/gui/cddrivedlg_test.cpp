/*
 * Drives the CD drive dialog, the server dialog behind its button and ChooseCdDrive with simulated
 * keys and clicks, then checks what ends up in the settings. Each test has its own settings file
 * in a temporary directory. The dialogs opened inside a call block until they close, so the code
 * that operates them is registered first with HandleNextModalOf. ChooseCdDrive returns the path to
 * use, or an empty string after Cancel, and the settings decide whether it asks at all.
 */
#include "cdlookup/CdDriveDlg.h"
#include "cdlookup/CdLookupCommand.h"
#include "cdlookup/FreedbServerDlg.h"
#include "settings/Settings.h"

#include "CdTestSupport.h"
#include "gui_FileDialogs.h"
#include "gui_modal.h"
#include "gui_Keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {


QPushButton *Button(QWidget *dialog, const QString &text)
{
    return TestSupport::ButtonWithText(dialog, text);
}

// The directory is declared before the settings because their file path is built from it. The
// drives are only names handed to the dialog, so the machine needs no such devices.
struct Fixture
{
    QTemporaryDir dir;
    CSettings settings{dir.filePath(QStringLiteral("settings.ini"))};
    const QStringList drives{QStringLiteral("/dev/sr0"), QStringLiteral("/dev/sr1")};
};

TEST(CdDriveDlg, ShowsTheDrivesWithTheFirstSelectedAndTheBoxChecked)
{
    Fixture f;
    CCdDriveDlg dialog(f.drives, f.settings);
    dialog.show();
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("drives"));
    ASSERT_TRUE(combo);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("CD-ROM drive"));
    EXPECT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->currentText(), QStringLiteral("/dev/sr0"));
    EXPECT_TRUE(dialog.findChild<QCheckBox *>(QStringLiteral("always"))->isChecked());
}

TEST(CdDriveDlg, OkStoresOrRemovesTheDriveAndCancelStoresNothing)
{
    // An older drive is stored beforehand, which makes the three results distinct: OK replaces it,
    // OK with the box cleared removes it, and Cancel leaves it.
    const struct
    {
        const char *name;
        bool keepChecked;
        const char *button;
        const char *stored;
    } cases[] = {
        {"OK with the box checked", true, "&OK", "/dev/sr1"},
        {"OK with the box cleared", false, "&OK", ""},
        {"Cancel", true, "&Cancel", "/dev/old"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.settings.SetFreedbDrive(QStringLiteral("/dev/old"));
        CCdDriveDlg dialog(f.drives, f.settings);
        dialog.show();
        auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("drives"));
        TestSupport::FocusOn(combo);
        // Moves from sr0 to sr1, so a dialog that ignored the selection and returned the first
        // drive would fail.
        TestSupport::PressKey(Qt::Key_Down);
        if (!c.keepChecked)
            QTest::mouseClick(dialog.findChild<QCheckBox *>(QStringLiteral("always")), Qt::LeftButton);
        QTest::mouseClick(Button(&dialog, QLatin1String(c.button)), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(f.settings.FreedbDrive(), QLatin1String(c.stored));
        // The chosen drive is reported whether or not it is stored; the box decides only about
        // remembering it.
        if (QLatin1String(c.button) == QLatin1String("&OK")) {
            EXPECT_EQ(dialog.ChosenDrive(), QStringLiteral("/dev/sr1"));
        }
    }
}

TEST(CdDriveDlg, ServerButtonEditsTheServerSettings)
{
    Fixture f;
    CCdDriveDlg dialog(f.drives, f.settings);
    dialog.show();
    HandleNextModalOf<CFreedbServerDlg>([](CFreedbServerDlg *server) {
        auto *host = server->findChild<QLineEdit *>(QStringLiteral("server"));
        host->clear();
        // Accepts the message that refuses the empty server name. It is registered before the
        // click, which does not return until that message is closed.
        HandleNextModalOf<QMessageBox>([](QMessageBox *box) { box->accept(); }, OtherModals::Pass);
        QTest::mouseClick(Button(server, QStringLiteral("&OK")), Qt::LeftButton); // refused: empty
        EXPECT_TRUE(server->isVisible());
        // The rest runs later, in the server dialog's own event loop and after this handler has
        // returned. With the dialog as context, the timer does nothing if the dialog is already
        // gone.
        QTimer::singleShot(200, server, [server, host] {
            TestSupport::TypeInto(host, QStringLiteral("cddb.example.net"));
            server->findChild<QSpinBox *>(QStringLiteral("port"))->setValue(8880);
            QLineEdit *email = server->findChild<QLineEdit *>(QStringLiteral("email"));
            TestSupport::ReplaceText(email, QStringLiteral("me@example.net"));
            server->findChild<QComboBox *>(QStringLiteral("proto"))->setCurrentIndex(0);
            QTest::mouseClick(Button(server, QStringLiteral("&OK")), Qt::LeftButton);
        });
    }, OtherModals::Pass);
    // Returns only when the server dialog has closed, so the settings can be read straight away.
    QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("server")), Qt::LeftButton);
    EXPECT_EQ(f.settings.FreedbServer(), QStringLiteral("cddb.example.net"));
    EXPECT_EQ(f.settings.FreedbPort(), 8880);
    EXPECT_EQ(f.settings.FreedbEmail(), QStringLiteral("me@example.net"));
    // The first entry of the protocol list is stored as 5: the setting holds the protocol number,
    // not the index.
    EXPECT_EQ(f.settings.FreedbProto(), 5);
    EXPECT_EQ(f.settings.FreedbPath(), QStringLiteral("/~cddb/cddb.cgi"));
    EXPECT_TRUE(dialog.isVisible());
}

TEST(ChooseCdDrive, RemembersOrAsksAsTheDrivesRequire)
{
    // One fixture serves all the steps, so each starts from the settings that the step before left
    // behind.
    Fixture f;
    // One drive: used without asking, nothing stored.
    EXPECT_EQ(ChooseCdDrive(nullptr, f.settings, {QStringLiteral("/dev/sr0")}), QStringLiteral("/dev/sr0"));
    EXPECT_TRUE(f.settings.FreedbDrive().isEmpty());

    // Two drives: the dialog asks; the second with the box checked is remembered.
    bool asked = false;
    HandleNextModalOf<CCdDriveDlg>([&asked](CCdDriveDlg *dialog) {
        asked = true;
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("drives"));
        TestSupport::FocusOn(combo);
        TestSupport::PressKey(Qt::Key_Down);
        // Return accepts the dialog with the box still checked, as it is by default, so the drive
        // is stored.
        TestSupport::PressKey(Qt::Key_Return);
    }, OtherModals::Pass);
    EXPECT_EQ(ChooseCdDrive(nullptr, f.settings, f.drives), QStringLiteral("/dev/sr1"));
    EXPECT_TRUE(asked);
    EXPECT_EQ(f.settings.FreedbDrive(), QStringLiteral("/dev/sr1"));

    // Remembered: used without asking, even when it is no longer a CD drive.
    EXPECT_EQ(ChooseCdDrive(nullptr, f.settings, {QStringLiteral("/dev/sr9")}), QStringLiteral("/dev/sr1"));

    // Cancel ends the lookup.
    f.settings.RemoveFreedbDrive();
    // The remembered drive had to be removed first, or the call would return it without opening
    // the dialog.
    HandleNextModalOf<CCdDriveDlg>([](CCdDriveDlg *dialog) { TestSupport::PressKeyIn(dialog, Qt::Key_Escape); }, OtherModals::Pass);
    EXPECT_TRUE(ChooseCdDrive(nullptr, f.settings, f.drives).isEmpty());
    EXPECT_TRUE(f.settings.FreedbDrive().isEmpty());
}

TEST(ChooseCdDrive, NoDriveSaysSoAndADiscImageCanBeChosen)
{
    Fixture f;
    const QString image = TestSupport::MakeDiscImage(f.dir, QStringLiteral("example.cue"));
    bool said = false;
    // Both flags start with the value that fails, so a dialog that never appears is noticed.
    bool okAtFirst = true;
    HandleNextModalOf<CCdDriveDlg>([&](CCdDriveDlg *dialog) {
        said = dialog->findChild<QLabel *>(QStringLiteral("noDrive"))->isVisible();
        okAtFirst = Button(dialog, QStringLiteral("&OK"))->isEnabled();
        // Has to be waiting before the button is clicked, because the file dialog blocks that
        // click until an image is chosen.
        HandleNextModalOf<QFileDialog>([&image](QFileDialog *files) { GuiTestSupport::ChooseFile(files, image); }, OtherModals::Pass);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("discImage")), Qt::LeftButton);
        QTest::mouseClick(Button(dialog, QStringLiteral("&OK")), Qt::LeftButton);
    }, OtherModals::Pass);
    // With no drives the path of the image comes back in place of a drive.
    EXPECT_EQ(ChooseCdDrive(nullptr, f.settings, {}), image);
    EXPECT_TRUE(said);
    EXPECT_FALSE(okAtFirst);
    EXPECT_EQ(f.settings.FreedbDrive(), image); // remembered, as a drive is
}

} // namespace
