// Numbers typed into the item dialog: digit fields take digits only and never more than an
// integer holds; a month or day that does not exist is refused with a message at save, and
// nothing is stored until it is put right.
#include "ItemDialogFixture.h"

using EditorTest::Child;

namespace {

// Brings a page into view by its row in the list: 0 for General, 1 for Personal. This comes before
// the typing, because a widget on a hidden page cannot take the focus.
void ShowPage(CMusicItemDlg &dialog, int row)
{
    Child<QListWidget>(&dialog, "pageList")->setCurrentRow(row);
}

} // namespace

TEST_F(MusicItemDialogTest, DigitFieldsKeepOnlyTheDigitsThatFitAnInteger)
{
    // Nine digits are the most a field takes: 999999999 is below the 32-bit limit of 2147483647,
    // while ten digits could pass it. "12345678901" therefore ends as 123456789. Other characters
    // are dropped one by one, so "1e3,5" becomes 135.
    const struct
    {
        int pageRow;
        const char *page;
        const char *field;
        const char *typed;
        const char *shown;
    } cases[] = {
        {0, "generalPage", "recordingYear", "12345678901", "123456789"},
        {0, "generalPage", "recordingYear", "-19x9 8", "1998"},
        {1, "personalPage", "number", "99999999999999", "999999999"},
        {1, "personalPage", "number", "1e3,5", "135"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        auto dialog = Open(-1);
        TypeArtistAndTitle(*dialog, QStringLiteral("Artist"), QString::fromLatin1(c.typed));
        ShowPage(*dialog, c.pageRow);
        Type(Page(*dialog, c.page), c.field, QString::fromLatin1(c.typed));
        EXPECT_EQ(Child<QLineEdit>(Page(*dialog, c.page), c.field)->text(), QLatin1String(c.shown));
        Click(*dialog, "saveAndClose");
        ASSERT_EQ(dialog->result(), int(QDialog::Accepted));
        // Items from the earlier cases are still stored, so the one just saved is found under the
        // last id.
        const MusicItem item = Load(ItemIds().last());
        EXPECT_EQ(c.pageRow == 0 ? item.year : item.number, QString::fromLatin1(c.shown).toInt());
    }
}

TEST_F(MusicItemDialogTest, ADateThatDoesNotExistIsRefusedWithAMessage)
{
    // The dates are wrong in any year, so no year is needed: a 13th month, 30 February and 31
    // April. The message gives the month as a number, so "02" is reported as month 2.
    const struct
    {
        int pageRow;
        const char *page;
        const char *date;
        const char *month;
        const char *day;
        const char *message;
    } cases[] = {
        {0, "generalPage", "recordingDate", "13", "", "Recordingdate: there is no month 13."},
        {1, "personalPage", "purchaseDate", "02", "30", "Purchase Date: month 2 has no day 30."},
        {1, "personalPage", "purchaseDate", "04", "31", "Purchase Date: month 4 has no day 31."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        auto dialog = Open(-1);
        TypeArtistAndTitle(*dialog, QStringLiteral("Artist"), QStringLiteral("Title"));
        ShowPage(*dialog, c.pageRow);
        QWidget *date = Child<QWidget>(Page(*dialog, c.page), c.date);
        ASSERT_NE(date, nullptr);
        Type(date, "month", QString::fromLatin1(c.month));
        Type(date, "day", QString::fromLatin1(c.day));
        QString message;
        EditorTest::AnswerNextMessage(&message);
        Click(*dialog, "saveAndClose");
        EXPECT_TRUE(message.startsWith(QLatin1String(c.message))) << qPrintable(message);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(ItemCount(), 0);

        // Changing the month alone puts all the cases right, since January has both a 30th and a
        // 31st.
        Type(date, "month", QStringLiteral("01"));
        Click(*dialog, "saveAndClose");
        EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
        EXPECT_EQ(ItemCount(), 1);
        // The next case expects no items after its refusal, so the one just stored is removed.
        CStatement clear = m_db->Prepare(QStringLiteral("DELETE FROM music"));
        ASSERT_TRUE(clear.Execute());
    }
}
