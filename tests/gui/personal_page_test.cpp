#include "ItemDialogFixture.h"

#include <QCheckBox>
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
    QTest::mouseClick(onLoan, Qt::LeftButton, {}, QPoint(2, onLoan->height() / 2));
    EXPECT_EQ(enabled(), (QList<bool>{true, true, true}));
    Type(page, "onLoanTo", QStringLiteral("New Friend"));
    QTest::mouseClick(onLoan, Qt::LeftButton, {}, QPoint(2, onLoan->height() / 2));
    EXPECT_EQ(enabled(), (QList<bool>{false, false, false}));

    // Saved while unchecked: no borrower, whatever the combo shows.
    Child<QDateTimeEdit>(page, "loanDate")->setDateTime(QDateTime(QDate(1999, 1, 1), QTime(0, 0)));
    TypeArtistAndTitle(*dialog, QStringLiteral("A"), QStringLiteral("T"));
    const QDateTime beforeSave = QDateTime::currentDateTime().addSecs(-1);
    Click(*dialog, "saveAndClose");
    const MusicItem item = Load(ItemIds().value(0));
    EXPECT_EQ(item.personName, QString());
    EXPECT_GE(item.loanDate, beforeSave);
}

TEST_F(MusicItemDialogTest, BorrowerTypedAndSavedIsOnLoanNextTime)
{
    auto dialog = Open(-1);
    TypeArtistAndTitle(*dialog, QStringLiteral("A"), QStringLiteral("T"));
    dialog->findChild<QListWidget *>(QStringLiteral("pageList"))->setCurrentRow(1);
    auto *page = Page(*dialog, "personalPage");
    auto *onLoan = Child<QCheckBox>(page, "onLoan");
    QTest::mouseClick(onLoan, Qt::LeftButton, {}, QPoint(2, onLoan->height() / 2));
    Type(page, "onLoanTo", QStringLiteral("New Friend"));
    Click(*dialog, "saveAndClose");

    auto again = Open(ItemIds().value(0));
    page = Page(*again, "personalPage");
    EXPECT_TRUE(Child<QCheckBox>(page, "onLoan")->isChecked());
    EXPECT_TRUE(Child<QWidget>(page, "onLoanTo")->isEnabled());
    EXPECT_EQ(Child<QComboBox>(page, "onLoanTo")->currentText(), QStringLiteral("New Friend"));
}

TEST_F(MusicItemDialogTest, UntouchedGradeSavesZeroAndNumberDefaults)
{
    auto dialog = Open(-1);
    TypeArtistAndTitle(*dialog, QStringLiteral("A"), QStringLiteral("T"));
    Click(*dialog, "saveAndClose");
    const MusicItem item = Load(ItemIds().value(0));
    EXPECT_EQ(item.grade, 0);
    EXPECT_EQ(item.number, 0);
    EXPECT_EQ(item.inCollection, 1);
    EXPECT_EQ(item.year, QDate::currentDate().year());
}
