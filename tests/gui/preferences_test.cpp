/*
 * Drives the preferences dialog through its own widgets and checks what ends up in the settings
 * file. Each test builds a fresh settings object on an ini path in a temporary folder and hands it
 * to the dialog. Small helpers find controls by label or object name and send real mouse clicks,
 * and the colour helper also answers the modal chooser that its click opens. Results are read back
 * through a second settings object on the same path, so a value has to reach the disk to count.
 * Stored values must be set before the dialog is constructed, because its controls are compared
 * right after that.
 */
#include "assist/ColorSampleEdit.h"
#include "assist/PreferencesDlg.h"
#include "gui_modal.h"
#include "settings/Settings.h"
#include "gui_Keyboard.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Member order matters: path is built from dir and settings from path, so each must be initialised
// before the next. Destruction runs the other way, so settings goes before QTemporaryDir removes
// the folder.
struct PrefsFixture
{
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("Collection.ini"));
    CSettings settings{path};
};

// The text must match in full, including the ampersand of the mnemonic: "Hot tracking" would not
// find "&Hot tracking". findChildren is recursive, so boxes on tab pages that are not current are
// found too. Returns null when nothing matches.
QCheckBox *Check(const QDialog &dlg, const QString &text)
{
    for (QCheckBox *box : dlg.findChildren<QCheckBox *>()) {
        if (box->text() == text)
            return box;
    }
    return nullptr;
}

QPushButton *Button(const QDialog &dlg, const QString &text)
{
    for (QPushButton *button : dlg.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

CColorSampleEdit *Sample(const QDialog &dlg)
{
    return dlg.findChild<CColorSampleEdit *>(QStringLiteral("colorSample"));
}

QLineEdit *TemplateEdit(const QDialog &dlg)
{
    return dlg.findChild<QLineEdit *>(QStringLiteral("templatePath"));
}

// Clicks a check box on its indicator (the box stretches wider than its text).
void Toggle(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void Press(QDialog &dlg, QDialogButtonBox::StandardButton which)
{
    QTest::mouseClick(dlg.findChild<QDialogButtonBox *>()->button(which), Qt::LeftButton);
}

// Presses a colour button and picks colour in the chooser it opens (or cancels it when invalid).
void ChooseColor(QDialog &dlg, const QString &buttonText, const QColor &colour)
{
    // The handler has to be in place before the click, because the chooser runs modally inside
    // that click. The colour is captured by value, so the handler does not depend on the lifetime
    // of the caller's argument.
    HandleNextModal([colour](QWidget *modal) {
        auto *chooser = qobject_cast<QColorDialog *>(modal);
        ASSERT_NE(chooser, nullptr);
        if (colour.isValid()) {
            chooser->setCurrentColor(colour);
            chooser->accept();
        } else {
            chooser->reject();
        }
    });
    QTest::mouseClick(Button(dlg, buttonText), Qt::LeftButton);
}

} // namespace

TEST(PreferencesDlgTest, WithNoStoredSettingsShowsTheDefaults)
{
    PrefsFixture f;
    CPreferencesDlg dlg(f.settings);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Preferences"));
    auto *sheet = dlg.findChild<QTabWidget *>();
    ASSERT_EQ(sheet->count(), 4);
    EXPECT_EQ(sheet->currentIndex(), 0);
    // Each label is asserted to exist first, so a renamed check box fails with its text instead of
    // dereferencing null.
    for (const char *text : {"Show g&ridlines", "&Full row select", "&Hot tracking"}) {
        ASSERT_NE(Check(dlg, QString::fromLatin1(text)), nullptr) << text;
        EXPECT_TRUE(Check(dlg, QString::fromLatin1(text))->isChecked()) << text;
    }
    EXPECT_EQ(Sample(dlg)->text(), QStringLiteral("Tree sample"));
    // With no colours stored, the sample falls back to the application palette rather than to
    // fixed colours.
    EXPECT_EQ(Sample(dlg)->BackgroundColor(), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(Sample(dlg)->TextColor(), QApplication::palette().color(QPalette::Text));
    EXPECT_TRUE(TemplateEdit(dlg)->text().endsWith(QStringLiteral("Templates/item_detail_view.xsl")));
}

TEST(PreferencesDlgTest, OkStoresEveryPageAndTheSampleShowsTheChosenColours)
{
    PrefsFixture f;
    CPreferencesDlg dlg(f.settings);
    dlg.show();
    // Both boxes start checked by default, so one click each should store 0. Full row select is
    // left alone and must be stored as 1.
    Toggle(Check(dlg, QStringLiteral("Show g&ridlines")));
    Toggle(Check(dlg, QStringLiteral("&Hot tracking")));
    // The colour buttons are clicked with the mouse, so their page has to be the current one
    // first.
    dlg.findChild<QTabWidget *>()->setCurrentIndex(1);
    ChooseColor(dlg, QStringLiteral("&Background"), QColor(0x10, 0x20, 0x30));
    ChooseColor(dlg, QStringLiteral("Te&xt"), QColor(0xF0, 0xE0, 0xD0));
    ChooseColor(dlg, QStringLiteral("Te&xt"), QColor()); // cancelled: unchanged
    EXPECT_EQ(Sample(dlg)->palette().color(QPalette::Base), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(Sample(dlg)->palette().color(QPalette::Text), QColor(0xF0, 0xE0, 0xD0));
    TemplateEdit(dlg)->setText(QStringLiteral("/srv/own.xsl"));
    Press(dlg, QDialogButtonBox::Ok);

    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // A separate object on the same path shows that OK wrote the file, not just the dialog's own
    // settings object.
    CSettings reread(f.path);
    EXPECT_EQ(reread.ShowGridlines(), 0);
    EXPECT_EQ(reread.FullrowSelect(), 1);
    EXPECT_EQ(reread.HotTrack(), 0);
    // Packed as red + green * 0x100 + blue * 0x10000: 0x10, 0x20, 0x30 becomes 0x302010.
    EXPECT_EQ(reread.TreeBkColor(-1), 0x302010); // red in the low byte
    EXPECT_EQ(reread.TreeTextColor(-1), 0xD0E0F0);
    EXPECT_EQ(reread.ItemDetailView(), QStringLiteral("/srv/own.xsl"));
}

TEST(PreferencesDlgTest, CancelStoresNothing)
{
    PrefsFixture f;
    CPreferencesDlg dlg(f.settings);
    dlg.show();
    Toggle(Check(dlg, QStringLiteral("&Full row select")));
    dlg.findChild<QTabWidget *>()->setCurrentIndex(1);
    ChooseColor(dlg, QStringLiteral("&Background"), Qt::black);
    TemplateEdit(dlg)->setText(QStringLiteral("/srv/own.xsl"));
    Press(dlg, QDialogButtonBox::Cancel);
    // Syncing first gives changes still held in the settings object the chance to reach the disk,
    // so the missing file shows that Cancel set nothing.
    f.settings.Sync();
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_FALSE(QFile::exists(f.path));
}

TEST(PreferencesDlgTest, EmptiedTemplateKeepsThePreviousOneAndStoredValuesLoad)
{
    PrefsFixture f;
    f.settings.SetItemDetailView(QStringLiteral("/srv/mine.xsl"));
    f.settings.SetFullrowSelect(0);
    // Black packs to 0, so a stored 0 must count as a real colour and not as "nothing stored".
    f.settings.SetTreeBkColor(0);
    f.settings.SetTreeTextColor(0);
    CPreferencesDlg dlg(f.settings);
    EXPECT_FALSE(Check(dlg, QStringLiteral("&Full row select"))->isChecked());
    // Black on black is accepted as it is.
    EXPECT_EQ(Sample(dlg)->BackgroundColor(), QColor(Qt::black));
    EXPECT_EQ(Sample(dlg)->TextColor(), QColor(Qt::black));
    EXPECT_EQ(TemplateEdit(dlg)->text(), QStringLiteral("/srv/mine.xsl"));
    TemplateEdit(dlg)->clear();
    dlg.show();
    Press(dlg, QDialogButtonBox::Ok);
    // The field was cleared before OK, so an empty path must leave the stored one in place instead
    // of overwriting it.
    EXPECT_EQ(CSettings(f.path).ItemDetailView(), QStringLiteral("/srv/mine.xsl"));
    EXPECT_EQ(CSettings(f.path).TreeBkColor(-1), 0);
}

TEST(PreferencesDlgTest, MnemonicsReachThePagesAndTheirControls)
{
    PrefsFixture f;
    CPreferencesDlg dlg(f.settings);
    dlg.show();
    // Alt shortcuts only reach the dialog while its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    auto *sheet = dlg.findChild<QTabWidget *>();
    TestSupport::PressKey(Qt::Key_R, Qt::AltModifier);
    // A check box answers its shortcut with an animated click that finishes a little later, so the
    // state is polled instead of read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Check(dlg, QStringLiteral("Show g&ridlines"))->isChecked(); }));
    TestSupport::PressKey(Qt::Key_M, Qt::AltModifier);
    EXPECT_EQ(sheet->currentIndex(), 2);
    TestSupport::PressKey(Qt::Key_D, Qt::AltModifier);
    // Alt+D works here because Alt+M has just brought the page with the template field to the
    // front.
    EXPECT_EQ(QApplication::focusWidget(), TemplateEdit(dlg));
    TestSupport::PressKey(Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(sheet->currentIndex(), 1);
}

TEST(PreferencesDlgTest, OpensInItsFirstFieldSoSpaceTogglesIt)
{
    PrefsFixture f;
    CPreferencesDlg dlg(f.settings);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    QCheckBox *gridlines = Check(dlg, QStringLiteral("Show g&ridlines"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == gridlines; }));
    // Comparing with the earlier state keeps this test independent of what the default is.
    const bool was = gridlines->isChecked();
    TestSupport::PressKey(Qt::Key_Space);
    EXPECT_NE(gridlines->isChecked(), was);
}
