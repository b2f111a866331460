/*
 * Checks how the item dialog's dates and recording type travel between the fields and the
 * database. The tests save a post directly or through the dialog, work the fields as a user would,
 * click Save and Close, and load the post again to compare. A date is stored as a full day even if
 * parts of it were left empty, so several tests follow one value both ways. A date that does not
 * exist has to stop the save and leave the stored post alone.
 */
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

TEST_F(MusicItemDialogTest, RecordingDateOfFirstJanuaryShowsOnlyTheYearAndSavesBackUnchanged)
{
    MusicItem stored;
    stored.artistName = QStringLiteral("A");
    stored.title = QStringLiteral("T");
    // A date known only by its year is stored as 1 January of that year, so this value has to come
    // back as a year with empty month and day.
    stored.recordingDate = QDateTime(QDate(1994, 1, 1), QTime(0, 0));
    const qint32 id = m_record.SaveItem(m_db.get(), stored, -1);

    auto dialog = Open(id);
    QWidget *date = Child<QWidget>(dialog.get(), "recordingDate");
    EXPECT_EQ(Child<QComboBox>(date, "year")->currentText(), QStringLiteral("1994"));
    EXPECT_EQ(Child<QLineEdit>(date, "month")->text(), QString());
    EXPECT_EQ(Child<QLineEdit>(date, "day")->text(), QString());
    Click(*dialog, "saveAndClose");
    // Saving the empty month and day fills in 1 and 1 again, so opening and saving a post does not
    // change its date.
    EXPECT_EQ(Load(id).recordingDate, stored.recordingDate);
}

TEST_F(MusicItemDialogTest, DatePartsLeftEmptyAreNotInvented)
{
    auto dialog = Open(-1);
    TypeArtistAndTitle(*dialog, QStringLiteral("A"), QStringLiteral("T"));
    // A new post's dates start empty: nobody recorded or bought it on the day it was entered.
    QWidget *recording = Child<QWidget>(dialog.get(), "recordingDate");
    EXPECT_EQ(Child<QComboBox>(recording, "year")->currentText(), QString());
    EXPECT_EQ(Child<QComboBox>(Child<QWidget>(dialog.get(), "purchaseDate"), "year")->currentText(), QString());
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "recordingYear")->text(), QString());
    QWidget *purchase = Child<QWidget>(dialog.get(), "purchaseDate");
    // Only year and month are typed; the empty day is what the save has to deal with.
    Type(purchase, "year", QStringLiteral("1932"));
    Type(purchase, "month", QStringLiteral("7"));
    Click(*dialog, "saveAndClose");

    // The post is the only one in the database, so the first id is the one just saved.
    const MusicItem item = Load(ItemIds().value(0));
    EXPECT_TRUE(CatalogDate::IsZero(item.recordingDate));
    EXPECT_EQ(item.year, kYearNotSet);
    // The missing day becomes 1, giving 1 July 1932.
    EXPECT_EQ(item.purchaseDate, QDateTime(QDate(1932, 7, 1), QTime(0, 0)));

    // Shown again: nothing given for the recording date, 07 and 01 for the purchase.
    auto again = Open(ItemIds().value(0));
    recording = Child<QWidget>(again.get(), "recordingDate");
    EXPECT_EQ(Child<QComboBox>(recording, "year")->currentText(), QString());
    EXPECT_EQ(Child<QLineEdit>(recording, "month")->text(), QString());
    EXPECT_EQ(Child<QLineEdit>(again.get(), "recordingYear")->text(), QString());
    purchase = Child<QWidget>(again.get(), "purchaseDate");
    EXPECT_EQ(Child<QComboBox>(purchase, "year")->currentText(), QStringLiteral("1932"));
    // Only 1 January is shown as a bare year. For 1 July the filled-in day cannot be told from a
    // typed one, so both parts are shown, with two digits.
    EXPECT_EQ(Child<QLineEdit>(purchase, "month")->text(), QStringLiteral("07"));
    EXPECT_EQ(Child<QLineEdit>(purchase, "day")->text(), QStringLiteral("01"));
}

namespace {

// The wrong field is given by its object name, which serves both to find the widget and to search
// the message text.
struct WrongDateCase
{
    const char *month;
    const char *day;
    const char *wrongField;
};

class WrongDateTest : public MusicItemDialogTest, public ::testing::WithParamInterface<WrongDateCase>
{
};

} // namespace

TEST_P(WrongDateTest, DateThatDoesNotExistIsRefusedAndNamed)
{
    const WrongDateCase &c = GetParam();
    MusicItem stored;
    stored.artistName = QStringLiteral("A");
    stored.title = QStringLiteral("T");
    // The year 1980 stays in its field; the cases replace month and day.
    stored.recordingDate = QDateTime(QDate(1980, 5, 6), QTime(0, 0));
    const qint32 id = m_record.SaveItem(m_db.get(), stored, -1);

    auto dialog = Open(id);
    QWidget *date = Child<QWidget>(dialog.get(), "recordingDate");
    Type(date, "month", QString::fromUtf8(c.month));
    Type(date, "day", QString::fromUtf8(c.day));
    QString text;
    // The message comes up during the click on Save and Close, so the answer has to be armed
    // first.
    AnswerNextMessage(&text);
    Click(*dialog, "saveAndClose");

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Recordingdate:"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String(c.wrongField))) << text.toStdString();
    // The focus goes to the part at fault, so the user can correct it at once.
    EXPECT_EQ(dialog->focusWidget(), Child<QWidget>(date, c.wrongField));
    EXPECT_EQ(Load(id).recordingDate, stored.recordingDate);
}

// Month 13 does not exist whatever the day, so the month is named. In the second case February is
// valid but has no 31st, so the day is named.
INSTANTIATE_TEST_SUITE_P(Cases, WrongDateTest,
                         ::testing::Values(WrongDateCase{"13", "1", "month"}, WrongDateCase{"02", "31", "day"}));

namespace {

// Pairs a button's label with the number stored for it, counted from 0 in the order of the group.
struct AdCase
{
    const char *radio;
    int ad;
};

class AdTest : public MusicItemDialogTest, public ::testing::WithParamInterface<AdCase>
{
};

} // namespace

TEST_P(AdTest, CheckedRadioSavesItsPositionInTheGroup)
{
    auto dialog = Open(-1);
    TypeArtistAndTitle(*dialog, QStringLiteral("A"), QStringLiteral("T"));
    QRadioButton *radio = nullptr;
    // The buttons are searched by label, so a renamed label leaves the pointer null and stops the
    // test at the assertion.
    for (QRadioButton *candidate : dialog->findChildren<QRadioButton *>())
        if (candidate->text() == QLatin1String(GetParam().radio))
            radio = candidate;
    ASSERT_NE(radio, nullptr);
    // The click lands 4 pixels from the left edge at half height.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(4, radio->height() / 2)); // on the indicator
    Click(*dialog, "saveAndClose");
    EXPECT_EQ(Load(ItemIds().value(0)).ad, GetParam().ad);
}

INSTANTIATE_TEST_SUITE_P(Radios, AdTest,
                         ::testing::Values(AdCase{"N/A", 0}, AdCase{"AAD", 1}, AdCase{"ADD", 2}, AdCase{"DAD", 3},
                                           AdCase{"DDD", 4}));
