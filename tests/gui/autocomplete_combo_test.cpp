/*
 * Types into an auto-completing combo box with key events and checks its text, selection and
 * caret. An entry that begins with the typed text, whatever its case, replaces that text, and the
 * added part stays selected so that the next key overwrites it. The parameterised test covers
 * plain typing; the others cover deleting, typing in the middle and showing a stored name.
 */
#include "editor/AutoCompleteCombo.h"
#include "gui_Keyboard.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using TestSupport::PressKey;
using TestSupport::TypeText;

struct Typing
{
    const char *names; // comma-separated list entries
    const char *keys;
    const char *text;
    const char *selected;
    int cursor;
};

QString Q(const char *text)
{
    return QString::fromUtf8(text);
}

class AutoCompleteComboTest : public ::testing::TestWithParam<Typing>
{
};

// The text is cleared after the names are set, so typing starts from an empty field, and the combo
// needs the focus to receive the keys.
void Show(CAutoCompleteCombo &combo, const QStringList &names)
{
    combo.SetNames(names);
    combo.setEditText(QString());
    combo.show();
    TestSupport::FocusOn(&combo);
}

} // namespace

TEST_P(AutoCompleteComboTest, CompletesTypedTextFromFirstMatchingEntry)
{
    const Typing &c = GetParam();
    CAutoCompleteCombo combo;
    Show(combo, Q(c.names).split(QLatin1Char(','), Qt::SkipEmptyParts));
    TypeText(Q(c.keys));
    EXPECT_EQ(combo.lineEdit()->text(), Q(c.text));
    EXPECT_EQ(combo.lineEdit()->selectedText(), Q(c.selected));
    EXPECT_EQ(combo.lineEdit()->cursorPosition(), c.cursor);
}

// "a" gives Alpha although Apex is listed earlier, so the alphabetical order decides and not the
// order given. In "apexes" the first four keys produce "Apex"; no entry fits the fifth, so the
// rest is kept as typed after the entry's capital A.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoCompleteComboTest,
    ::testing::Values(
        Typing{"Bravo,Apex,Alpha", "a", "Alpha", "lpha", 5},
        Typing{"Bravo,Apex,Alpha", "ap", "Apex", "ex", 4},
        Typing{"Bravo,Apex,Alpha", "BR", "Bravo", "avo", 5},
        Typing{"Bravo,Apex,Alpha", "x", "x", "", 1},
        Typing{"Bravo,Apex,Alpha", "apexes", "Apexes", "", 6},
        Typing{"", "ab", "ab", "", 2}));

TEST(AutoCompleteCombo, BackspaceRemovesTheCompletionWithoutCompletingAgain)
{
    CAutoCompleteCombo combo;
    Show(combo, {QStringLiteral("Alpha"), QStringLiteral("Apex"), QStringLiteral("Bravo")});
    TypeText(QStringLiteral("a"));
    // "a" was completed to "Alpha" with "lpha" selected, so this key removes only the selection;
    // completing again here would bring it straight back.
    PressKey(Qt::Key_Backspace);
    EXPECT_EQ(combo.lineEdit()->text(), QStringLiteral("A")); // the entry's own case stays
    EXPECT_FALSE(combo.lineEdit()->hasSelectedText());

    PressKey(Qt::Key_Backspace);
    EXPECT_EQ(combo.lineEdit()->text(), QString());

    // The next ordinary key completes again.
    TypeText(QStringLiteral("b"));
    EXPECT_EQ(combo.lineEdit()->text(), QStringLiteral("Bravo"));
    EXPECT_EQ(combo.lineEdit()->selectedText(), QStringLiteral("ravo"));
}

TEST(AutoCompleteCombo, BackspaceLetsTheUserTypeANameThatIsNotListed)
{
    CAutoCompleteCombo combo;
    Show(combo, {QStringLiteral("Alphaville")});
    TypeText(QStringLiteral("alpha"));
    EXPECT_EQ(combo.lineEdit()->text(), QStringLiteral("Alphaville"));
    // Removes the selected "ville" and leaves the five typed letters, in the entry's case.
    PressKey(Qt::Key_Delete);
    EXPECT_EQ(combo.lineEdit()->text(), QStringLiteral("Alpha"));
    EXPECT_EQ(combo.currentText(), QStringLiteral("Alpha"));
}

TEST(AutoCompleteCombo, TypingInTheMiddleKeepsTheCaretInPlace)
{
    CAutoCompleteCombo combo;
    Show(combo, {QStringLiteral("Alpha"), QStringLiteral("Apex")});
    TypeText(QStringLiteral("ap"));
    ASSERT_EQ(combo.lineEdit()->text(), QStringLiteral("Apex"));
    // Moving the caret drops the selected "ex", so "z" is inserted after the "A" and replaces
    // nothing; the caret must then be at 2, not at the end.
    combo.lineEdit()->setCursorPosition(1);
    TypeText(QStringLiteral("z"));
    EXPECT_EQ(combo.lineEdit()->text(), QStringLiteral("Azpex"));
    EXPECT_EQ(combo.lineEdit()->cursorPosition(), 2);
    EXPECT_FALSE(combo.lineEdit()->hasSelectedText());
}

TEST(AutoCompleteCombo, ShowNameKeepsAStoredNameThatNoEntryEquals)
{
    CAutoCompleteCombo combo;
    // Abbacadabra comes first and also begins with "abba", so ShowName must look for an entry
    // equal to the name, ignoring case. "Abb" only begins both entries and therefore stays as it
    // is.
    combo.SetNames({QStringLiteral("Abbacadabra"), QStringLiteral("ABBA")});
    combo.ShowName(QStringLiteral("abba"));
    EXPECT_EQ(combo.Text(), QStringLiteral("ABBA"));
    combo.ShowName(QStringLiteral("Abb"));
    EXPECT_EQ(combo.Text(), QStringLiteral("Abb"));
    combo.ShowName(QString());
    EXPECT_EQ(combo.Text(), QString());
}
