/*
 * Checks which tip the dialog opens with, how it moves on, and what it stores when it closes. The
 * settings hold the index of the tip shown last, so a new dialog opens with the one after it, and
 * closing writes back both that index and the choice made in the combo box. Tests therefore set
 * the stored values before they construct the dialog and read them after it has closed. Every test
 * uses its own temporary ini file.
 */
#include "assist/TipDlg.h"
#include "gui_modal.h"
#include "settings/Settings.h"
#include "gui_Keyboard.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

struct TipFixture
{
    // Must come before settings, whose initialiser asks it for the file path. It is also destroyed
    // after settings for that reason.
    QTemporaryDir dir;
    CSettings settings{dir.filePath(QStringLiteral("Collection.ini"))};
};

QString ShownTip(const CTipDlg &dlg)
{
    return dlg.findChild<QLabel *>(QStringLiteral("tipText"))->text();
}

// The text is compared with its ampersand, as in "&Close". Gives null if there is no such button.
QPushButton *Button(const CTipDlg &dlg, const QString &text)
{
    for (QPushButton *button : dlg.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace

TEST(TipDlgTest, FirstRunShowsTipZeroAndEachShowingContinuesWithTheNext)
{
    TipFixture f;
    {
        CTipDlg dlg(f.settings);
        dlg.show();
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Calyx Music Tip of the Day"));
        EXPECT_EQ(ShownTip(dlg), QStringLiteral("To view the help file, just press F1."));
        EXPECT_EQ(dlg.findChild<QComboBox *>()->currentText(), QStringLiteral("Always show tips at startup"));
        QTest::mouseClick(Button(dlg, QStringLiteral("&Close")), Qt::LeftButton);
        EXPECT_FALSE(dlg.isVisible());
    }
    // The stored value is the tip that was shown, 0, and not the next one. The step to 1 is taken
    // when the second dialog opens.
    EXPECT_EQ(f.settings.LastTip(), 0);
    EXPECT_EQ(f.settings.DisableTips(), 0);
    CTipDlg dlg(f.settings);
    EXPECT_EQ(ShownTip(dlg), CTipDlg::Tips().at(1));
}

TEST(TipDlgTest, StoredLastTipIsBroughtIntoTheList)
{
    // There are 14 tips, with indexes 0 to 13. A stored 12 opens 13, and 13 has no successor, so
    // it opens 0. Values outside the list also open 0: for 40 this is not a remainder, as 41
    // modulo 14 would give 13.
    const struct { int stored, opens; } cases[] = {
        {-1, 0}, {0, 1}, {12, 13}, {13, 0}, {40, 0}, {-7, 0},
    };
    for (const auto &c : cases) {
        TipFixture f;
        f.settings.SetLastTip(c.stored);
        CTipDlg dlg(f.settings);
        EXPECT_EQ(dlg.CurrentTip(), c.opens) << "LastTip " << c.stored;
        EXPECT_EQ(ShownTip(dlg), CTipDlg::Tips().at(c.opens)) << "LastTip " << c.stored;
    }
}

TEST(TipDlgTest, NextTipWrapsFromTheLastToTheFirst)
{
    TipFixture f;
    // A stored 11 opens tip 12, so three clicks go through 13, 0 and 1 and cross the end of the
    // list.
    f.settings.SetLastTip(11);
    CTipDlg dlg(f.settings);
    dlg.show();
    QPushButton *next = Button(dlg, QStringLiteral("&Next Tip"));
    ASSERT_NE(next, nullptr);
    QStringList seen{ShownTip(dlg)};
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(next, Qt::LeftButton);
        seen.append(ShownTip(dlg));
    }
    const QStringList tips = CTipDlg::Tips();
    EXPECT_EQ(tips.size(), 14);
    EXPECT_EQ(seen, (QStringList{tips.at(12), tips.at(13), tips.at(0), tips.at(1)}));
    // Stores the tip reached by clicking, 1, and not the one the dialog opened with.
    dlg.reject();
    EXPECT_EQ(f.settings.LastTip(), 1);
}

TEST(TipDlgTest, EveryWayOfClosingStoresTheChoice)
{
    const struct { const char *how; Qt::Key key; } cases[] = {
        {"Enter", Qt::Key_Return},
        {"Escape", Qt::Key_Escape},
        {"Close button mnemonic", Qt::Key_C},
    };
    for (const auto &c : cases) {
        TipFixture f;
        CTipDlg dlg(f.settings);
        dlg.show();
        // Key presses go to the active window, so the test can't go on before the dialog is
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        auto *choice = dlg.findChild<QComboBox *>();
        // Index 1 is the "never show" choice, stored as DisableTips 1.
        choice->setCurrentIndex(1);
        // Takes the focus off the combo box, so that Return acts on the Close button.
        TestSupport::FocusOn(Button(dlg, QStringLiteral("&Close")));
        TestSupport::PressKey(c.key, c.key == Qt::Key_C ? Qt::AltModifier : Qt::NoModifier);
        // A mnemonic clicks its button after a short animation.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dlg.isVisible(); })) << c.how;
        EXPECT_EQ(f.settings.DisableTips(), 1) << c.how;
        EXPECT_EQ(f.settings.LastTip(), 0) << c.how;
    }
}

TEST(TipDlgTest, NeverShowIsOfferedSelectedWhenOpenedAgain)
{
    TipFixture f;
    f.settings.SetDisableTips(1);
    CTipDlg dlg(f.settings);
    EXPECT_EQ(dlg.findChild<QComboBox *>()->currentText(), QStringLiteral("Never show tips at startup"));
}

TEST(TipDlgTest, NextTipMnemonicAndTabReachEveryControl)
{
    TipFixture f;
    CTipDlg dlg(f.settings);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    TestSupport::PressKey(Qt::Key_N, Qt::AltModifier);
    // The mnemonic's click comes after a short delay, so the new tip is waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return dlg.CurrentTip() == 1; }));
    QList<QWidget *> reached;
    // Three Tab presses for three controls: each press has to land on a different one for the
    // checks below to pass. The order is left open.
    for (int i = 0; i < 3; ++i) {
        TestSupport::PressKey(Qt::Key_Tab);
        reached.append(QApplication::focusWidget());
    }
    EXPECT_TRUE(reached.contains(dlg.findChild<QComboBox *>()));
    EXPECT_TRUE(reached.contains(Button(dlg, QStringLiteral("&Next Tip"))));
    EXPECT_TRUE(reached.contains(Button(dlg, QStringLiteral("&Close"))));
}

TEST(TipDlgTest, StartUpOffersTheDialogUnlessSwitchedOff)
{
    for (const int disabled : {0, 1}) {
        TipFixture f;
        f.settings.SetDisableTips(disabled);
        bool shown = false;
        HandleNextModal([&shown](QWidget *modal) {
            // The cast makes sure that it was the tip dialog and not some other modal window.
            shown = qobject_cast<CTipDlg *>(modal) != nullptr;
            TestSupport::PressKeyIn(modal, Qt::Key_Escape);
        });
        CTipDlg::OfferAtStartup(f.settings);
        // Gives a dialog that opens late the time to appear. The handler is then cancelled,
        // because with tips switched off it is still waiting and refers to the local variable
        // shown.
        QTest::qWait(30);
        CancelModalHandlers();
        EXPECT_EQ(shown, disabled == 0) << "DisableTips " << disabled;
    }
}
