/*
 * Works the personal page of the item dialog by mouse and keyboard, saves, and checks the post
 * that was stored. The tests open a new post with Open(-1), give it an artist and title, switch
 * the page list to row 1 where clicks or focus on the page are needed, and press saveAndClose. The
 * result is read back through ItemIds and Load, or by opening the post again. The amount test runs
 * one body over a table of texts that are saved, refused or asked about.
 */
#include "ItemDialogFixture.h"
#include "gui_Keyboard.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QMenu>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using EditorTest::AnswerNextMessage;
using EditorTest::Child;

TEST_F(MusicItemDialogTest, OnLoanEnablesTheLoanControls)
{
    auto dialog = Open(-1);
    auto *page = Page(*dialog, "personalPage");
    auto *onLoan = Child<QCheckBox>(page, "onLoan");
    const QList<QWidget *> loanControls = {Child<QWidget>(page, "onLoanTo"), Child<QWidget>(page, "loanDate"),
                                           Child<QWidget>(page, "returnDate")};
    auto enabled = [&] {
        QList<bool> states;
        for (QWidget *w : loanControls)
            states << w->isEnabled();
        return states;
    };
    EXPECT_FALSE(onLoan->isChecked());
    EXPECT_EQ(enabled(), (QList<bool>{false, false, false}));
    dialog->findChild<QListWidget *>(QStringLiteral("pageList"))->setCurrentRow(1);
    // The click goes near the left edge: a check box reacts on its box and label only, and the
    // middle of a wide one can lie beyond both.
    QTest::mouseClick(onLoan, Qt::LeftButton, {}, QPoint(2, onLoan->height() / 2));
    EXPECT_EQ(enabled(), (QList<bool>{true, true, true}));
    Type(page, "onLoanTo", QStringLiteral("New Friend"));
    // A date field is made of several widgets; the text goes into its child named "date".
    Type(Child<QWidget>(page, "loanDate"), "date", QStringLiteral("1999-01-01"));
    QTest::mouseClick(onLoan, Qt::LeftButton, {}, QPoint(2, onLoan->height() / 2));
    EXPECT_EQ(enabled(), (QList<bool>{false, false, false}));

    // Saved while unchecked: no borrower and no loan dates, whatever the fields show.
    TypeArtistAndTitle(*dialog, QStringLiteral("A"), QStringLiteral("T"));
    Click(*dialog, "saveAndClose");
    // value(0) gives a default id when nothing was saved, rather than reading outside the list.
    const MusicItem item = Load(ItemIds().value(0));
    EXPECT_EQ(item.personName, QString());
    EXPECT_TRUE(CatalogDate::IsZero(item.loanDate));
    EXPECT_TRUE(CatalogDate::IsZero(item.returnDate));
}

TEST_F(MusicItemDialogTest, BorrowerTypedAndSavedIsOnLoanNextTime)
{
    auto dialog = Open(-1);
    TypeArtistAndTitle(*dialog, QStringLiteral("A"), QStringLiteral("T"));
    dialog->findChild<QListWidget *>(QStringLiteral("pageList"))->setCurrentRow(1);
    auto *page = Page(*dialog, "personalPage");
    auto *onLoan = Child<QCheckBox>(page, "onLoan");
    QTest::mouseClick(onLoan, Qt::LeftButton, {}, QPoint(2, onLoan->height() / 2));
    // No date is typed: the borrower alone must bring the loan back when the post is opened again.
    Type(page, "onLoanTo", QStringLiteral("New Friend"));
    Click(*dialog, "saveAndClose");

    auto again = Open(ItemIds().value(0));
    // The pointer into the first dialog is replaced, or the checks below would look at the widgets
    // that were typed into.
    page = Page(*again, "personalPage");
    EXPECT_TRUE(Child<QCheckBox>(page, "onLoan")->isChecked());
    EXPECT_TRUE(Child<QWidget>(page, "onLoanTo")->isEnabled());
    EXPECT_EQ(Child<QComboBox>(page, "onLoanTo")->currentText(), QStringLiteral("New Friend"));
}

TEST_F(MusicItemDialogTest, UntouchedGradeNumberAndYearSaveTheirDefaults)
{
    auto dialog = Open(-1);
    // The slider shows its number, and follows it.
    auto *grade = Child<QSlider>(dialog.get(), "grade");
    auto *number = Child<QLabel>(dialog.get(), "gradeValue");
    EXPECT_EQ(number->text(), QStringLiteral("0"));
    grade->setValue(7);
    EXPECT_EQ(number->text(), QStringLiteral("7"));
    // Back to 0, so the save below has the grade it opened with.
    grade->setValue(0);
    TypeArtistAndTitle(*dialog, QStringLiteral("A"), QStringLiteral("T"));
    Click(*dialog, "saveAndClose");
    const MusicItem item = Load(ItemIds().value(0));
    EXPECT_EQ(item.grade, 0);
    EXPECT_EQ(item.number, 0);
    EXPECT_EQ(item.inCollection, 1);
    EXPECT_EQ(item.year, kYearNotSet); // nobody typed one
}

// A new post saved without dates stores the zero date for each, and the detail document shows none.
TEST_F(MusicItemDialogTest, NewPostSavedWithoutDatesStoresNoDate)
{
    auto dialog = Open(-1);
    TypeArtistAndTitle(*dialog, QStringLiteral("A"), QStringLiteral("T"));
    auto *page = Page(*dialog, "personalPage");
    for (const char *field : {"loanDate", "returnDate"})
        EXPECT_EQ(Child<QLineEdit>(Child<QWidget>(page, field), "date")->text(), QString()) << field;
    Click(*dialog, "saveAndClose");

    const qint32 id = ItemIds().value(0);
    const MusicItem item = Load(id);
    // Covers the purchase and recording dates as well, which are not among the fields checked in
    // the dialog above.
    for (const QDateTime &date : {item.purchaseDate, item.recordingDate, item.loanDate, item.returnDate})
        EXPECT_TRUE(CatalogDate::IsZero(date)) << date.toString().toStdString();
    const QString detail = DetailXml(id);
    for (const char *tag : {"purchasedate", "recordingdate", "loandate", "returndate"}) {
        const QString empty = QStringLiteral("<%1/>").arg(QLatin1String(tag));
        const QString emptyPair = QStringLiteral("<%1></%1>").arg(QLatin1String(tag));
        // No date may be written as "<loandate/>", as "<loandate></loandate>" or by leaving the
        // tag out.
        EXPECT_TRUE(detail.contains(empty) || detail.contains(emptyPair) || !detail.contains(QLatin1String(tag)))
            << tag << "\n" << detail.toStdString();
    }
}

TEST_F(MusicItemDialogTest, LoanDatesAreTypedOrPickedAndAnUnreadableOneIsRefused)
{
    auto dialog = Open(-1);
    TypeArtistAndTitle(*dialog, QStringLiteral("A"), QStringLiteral("T"));
    Child<QListWidget>(dialog.get(), "pageList")->setCurrentRow(1);
    auto *page = Page(*dialog, "personalPage");
    auto *onLoan = Child<QCheckBox>(page, "onLoan");
    QTest::mouseClick(onLoan, Qt::LeftButton, {}, QPoint(2, onLoan->height() / 2));
    Type(page, "onLoanTo", QStringLiteral("Friend"));
    QWidget *loan = Child<QWidget>(page, "loanDate");
    Type(loan, "date", QStringLiteral("2020-02-03"));

    // Picked from the calendar: today, the calendar's first choice.
    QWidget *returned = Child<QWidget>(page, "returnDate");
    // Set before the button is clicked, as the handler has to be waiting when the popup comes up.
    // A failed assert in here ends this function alone; the date then stays empty and the check
    // after the click fails.
    EditorTest::OnNextModal<QMenu>([](QMenu *popup) {
        auto *calendar = popup->findChild<QCalendarWidget *>();
        ASSERT_NE(calendar, nullptr);
        calendar->setFocus();
        TestSupport::PressKey(Qt::Key_Return);
    });
    QTest::mouseClick(Child<QWidget>(returned, "pickDate"), Qt::LeftButton);
    EXPECT_FALSE(Child<QLineEdit>(returned, "date")->text().isEmpty());

    // Something that is no date: named, refused, and the focus is in it.
    Type(loan, "date", QStringLiteral("next week"));
    QString text;
    AnswerNextMessage(&text);
    Click(*dialog, "saveAndClose");
    EXPECT_TRUE(text.startsWith(QStringLiteral("Loan Date: \"next week\" is not a date"))) << text.toStdString();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ItemCount(), 0);
    EXPECT_EQ(dialog->focusWidget(), Child<QLineEdit>(loan, "date"));

    // The refused dialog is still in use: a readable date in the same field lets the save go
    // through.
    Type(loan, "date", QStringLiteral("2020-02-03"));
    Click(*dialog, "saveAndClose");
    const MusicItem item = Load(ItemIds().value(0));
    EXPECT_EQ(item.loanDate, QDateTime(QDate(2020, 2, 3), QTime(0, 0)));
    EXPECT_EQ(item.returnDate.date(), QDate::currentDate());
}

namespace {

struct AmountCase
{
    const char *field;
    const char *text;
    const char *message;  // the start of the refusal, or the question's button to press
    double stored;        // when saved
};

class AmountTest : public MusicItemDialogTest, public ::testing::WithParamInterface<AmountCase>
{
protected:
    // Replaces the field's text through the focus widget, "€" included.
    static void TypeAmount(QWidget *field, const QString &text) { TestSupport::ReplaceText(field, text); }
};

} // namespace

// An amount is read whole or refused with the field named; "1,234" is asked about.
TEST_P(AmountTest, ValueIsReadWholeOrRefused)
{
    const AmountCase &c = GetParam();
    auto dialog = Open(-1);
    TypeArtistAndTitle(*dialog, QStringLiteral("A"), QStringLiteral("T"));
    auto *page = Page(*dialog, "personalPage");
    Child<QListWidget>(dialog.get(), "pageList")->setCurrentRow(1);
    dialog->activateWindow();
    // The amount goes in through the focus widget, and a window that is not active may have none
    // to type into.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    TypeAmount(Child<QWidget>(page, c.field), QString::fromUtf8(c.text));
    // Shows that the field took the text unchanged, so the refusal below is of the whole text and
    // not of what a filter let through.
    ASSERT_EQ(Child<QLineEdit>(page, c.field)->text(), QString::fromUtf8(c.text));
    const QString expected = QString::fromUtf8(c.message);
    QString text;
    // Refusals start with the field's label and a colon; a button text such as "1234" has none,
    // and an empty message means that no box is expected.
    const bool refused = expected.contains(QLatin1Char(':'));
    if (refused) {
        AnswerNextMessage(&text);
    } else if (!expected.isEmpty()) {
        // The readings are offered as buttons. "1,234" is answered with "1234" and "1,250" with
        // "1.250", so both ways of reading a comma are tried.
        EditorTest::OnNextModal<QMessageBox>([&text, expected](QMessageBox *box) {
            text = box->text();
            for (QAbstractButton *button : box->buttons())
                if (button->text() == expected)
                    button->click();
        });
    }
    Click(*dialog, "saveAndClose");

    if (refused) {
        EXPECT_TRUE(text.startsWith(expected)) << text.toStdString();
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(ItemCount(), 0);
        EXPECT_TRUE(page->isVisible());
        EXPECT_EQ(dialog->focusWidget(), Child<QWidget>(page, c.field));
        EXPECT_EQ(Child<QLineEdit>(page, c.field)->text(), QString::fromUtf8(c.text)); // nothing lost
        return;
    }
    if (!expected.isEmpty()) {
        EXPECT_TRUE(text.contains(QStringLiteral("can be read as"))) << text.toStdString();
    }
    const MusicItem item = Load(ItemIds().value(0));
    // The field name picks the stored member, so a case for a third field needs a branch here.
    const QString stored = QString::fromUtf8(c.field) == QLatin1String("value") ? item.value : item.purchasePrice;
    // Amounts are stored as text with a point and two decimals: "12,50" is expected as 12.5 and so
    // as "12.50", and an empty field as "0.00".
    EXPECT_EQ(stored, QString::number(c.stored, 'f', 2));
}

// In "1.234,50" the point groups thousands and the comma starts the decimals, giving 1234.5. A
// single comma before three digits can mean either, so those cases expect the question.
INSTANTIATE_TEST_SUITE_P(
    Texts, AmountTest,
    ::testing::Values(AmountCase{"value", "€15", "Current Value: \"€15\" is not an amount", 0},
                      AmountCase{"purchasePrice", "abc", "Purchase Price: \"abc\" is not an amount", 0},
                      AmountCase{"value", "12.3.4", "Current Value: \"12.3.4\" is not an amount", 0},
                      AmountCase{"value", "", "", 0}, AmountCase{"value", "12,50", "", 12.5},
                      AmountCase{"purchasePrice", "1.234,50", "", 1234.5},
                      AmountCase{"value", "1,234", "1234", 1234}, AmountCase{"purchasePrice", "1,250", "1.250", 1.25}));
