/*
 * Checks the HTML list page, from its fixed head and tail to whole tables built from a catalog.
 * The first group of tests writes to memory or expects a refusal, so it needs no data. The second
 * fills a temporary catalog through Add, has Write produce the page and compares the text that
 * comes back. Both rely on the C locale being set before a test runs, because the page title
 * carries the current date in the locale's short format.
 */
#include "TempCatalog.h"
#include "TestSupport.h"
#include "output/HtmlList.h"
#include "storage/MusicRecord.h"

#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

// The default locale belongs to the whole process, so it is set for each test and put back to the
// system's afterwards; otherwise later tests would run with the C locale.
class HtmlListTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    static QString Today() { return QLocale::c().toString(QDate::currentDate(), QLocale::ShortFormat); }
};

} // namespace

TEST_F(HtmlListTest, HeadAndTailAreTheFixedPage)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WriteHtmlHead(buffer, QStringLiteral("250px"), 1));
    ASSERT_TRUE(WriteHtmlTail(buffer));
    // With no rows written between head and tail, the table closes right after it opens. The date
    // in the title changes daily and is filled in through %1.
    EXPECT_EQ(QString::fromLatin1(buffer.data()),
              QStringLiteral("<HTML>\n<HEAD>\n<TITLE>Ru Zoved list %1</TITLE>\n"
                             "<style>\n<!--\n BODY,TABLE,TR,TD,p { font-family: Verdana, sans-serif; font-size: 11px; "
                             "COLOR: #000000 }\n-->\n</style></HEAD>\n<BODY>\n"
                             "<TABLE width=\"250px\" border=\"1\" cellpadding=\"0\" cellspacing=\"0\" "
                             "style=\"border-collapse: collapse\" bordercolor=\"#e0e0e0\">\n"
                             "</TABLE></BODY>\n</HTML>")
                  .arg(Today()));
}

TEST_F(HtmlListTest, EmptyWidthWritesNothing)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // An empty width is refused before the first byte goes out, so the caller is not left with
    // half a page.
    EXPECT_FALSE(WriteHtmlHead(buffer, QString(), 0));
    EXPECT_TRUE(buffer.data().isEmpty());
}

TEST_F(HtmlListTest, NoDatabaseWritesNoFile)
{
    EXPECT_FALSE(WriteHtmlList(nullptr, {}, 0, QStringLiteral("/nonexistent/x.html"), QString(), false, ItemFilter()));
}

namespace {

class HtmlTableTest : public HtmlListTest
{
protected:
    // This override replaces the base SetUp, so it has to call it, or the locale would not be set.
    // TearDown is inherited and needs no such call.
    void SetUp() override
    {
        HtmlListTest::SetUp();
        ASSERT_TRUE(m_catalog.IsOpen());
    }

    qint32 Add(const QString &artist, const QString &title, int year)
    {
        MusicItem item;
        item.artistName = artist;
        item.title = title;
        item.year = year;
        return m_record.AddItem(m_catalog.db(), item);
    }

    static ColumnInfo Column(const char *title, const char *field, int width)
    {
        ColumnInfo column;
        column.title = QLatin1String(title);
        column.field = QLatin1String(field);
        // The cast wraps a negative width around: -5 becomes 4294967291 in the unsigned field.
        column.width = quint32(width);
        return column;
    }

    // Writes the list sorted by title and returns the page as text. The path is the same at each
    // call, so a test has to keep the returned string if it wants to compare two pages.
    QString Write(const QVector<ColumnInfo> &columns, int border, bool recycle = false)
    {
        const QString path = m_catalog.filePath(QStringLiteral("list.html"));
        // EXPECT is used because ASSERT returns without a value and so can't stand in a function
        // that returns a string.
        EXPECT_TRUE(WriteHtmlList(m_catalog.db(), columns, border, path, QStringLiteral("title ASC"), recycle,
                                  ItemFilter()));
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    TestSupport::CTempCatalog m_catalog;
    CMusicRecord m_record;
};

} // namespace

// Covers markup characters, an empty artist, characters outside Latin-1, odd column widths and a
// deleted post in one small table.
TEST_F(HtmlTableTest, SmallListMatchesTheExpectedPage)
{
    Add(QStringLiteral("Tom & Jerry"), QStringLiteral("<b>Bold</b> \"quoted\""), 1999);
    Add(QString(), QStringLiteral("Caf\u00e9 \u2713"), 2001);
    const qint32 gone = Add(QStringLiteral("Gone"), QStringLiteral("Deleted"), 1990);
    // With false the post goes to the recycle bin instead of being removed, so it must be missing
    // from the normal list and appear in the list written with recycle set.
    ASSERT_TRUE(m_record.DeleteItem(m_catalog.db(), gone, false));

    const QVector<ColumnInfo> columns = {Column("Title", "title", 200), Column("Artist", "artist_name", 0),
                                         Column("Year", "year", -5)};
    QFile expected(TestSupport::FixturePath(QStringLiteral("output/list.html")));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // The expected page holds %1 where the date belongs. Both sides are decoded as Latin-1, which
    // maps each byte to one character, so the comparison is exact.
    EXPECT_EQ(Write(columns, 1), QString::fromLatin1(expected.readAll()).arg(Today()));

    const QString plain = Write(columns, 0);
    EXPECT_TRUE(plain.contains(QStringLiteral("border=\"0\"")));
    EXPECT_FALSE(plain.contains(QStringLiteral("Deleted")));
    const QString bin = Write(columns, 0, true);
    EXPECT_TRUE(bin.contains(QStringLiteral("<TD width=\"200\">Deleted</TD>")));
    EXPECT_FALSE(bin.contains(QStringLiteral("Bold")));
}

TEST_F(HtmlTableTest, NoColumnsGiveEmptyRowsAndZeroWidth)
{
    Add(QStringLiteral("A"), QStringLiteral("One"), 2000);
    Add(QStringLiteral("B"), QStringLiteral("Two"), 2000);
    const QString page = Write({}, 0);
    EXPECT_TRUE(page.contains(QStringLiteral("<TABLE width=\"0px\" border=\"0\"")));
    // Without columns the widths add up to 0px, yet the header row and one row for each of the two
    // posts are still written, all of them empty.
    EXPECT_TRUE(page.endsWith(QStringLiteral("collapse\" bordercolor=\"#e0e0e0\">\n<THEAD><TR></TR></THEAD><TR></TR><TR></TR>"
                                             "</TABLE></BODY>\n</HTML>")))
        << page.toStdString();
}

TEST_F(HtmlTableTest, ControlCharactersAreLeftOutExceptTabAndLineFeed)
{
    QString title = QStringLiteral("a\tb\nc");
    // Adds the codes below 0x20 except tab and line feed, which makes 30, and the 33 codes from
    // 0x7F to 0x9F. The printable range between them is skipped.
    for (char16_t code = 0; code < 0xA0; ++code) {
        if (code < 0x20 ? code != u'\t' && code != u'\n' : code >= 0x7F)
            title += QChar(code);
    }
    // The closing letter shows that the text after the removed characters survives: "c", 63
    // control characters and "z" become "cz".
    title += QStringLiteral("z");
    Add(QStringLiteral("Artist\x01\x1f"), title, 2000);
    const QString page = Write({Column("Title", "title", 100), Column("Artist", "artist_name", 100)}, 0);
    EXPECT_TRUE(page.contains(QStringLiteral("<TD width=\"100\">a\tb\ncz</TD>"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("<TD width=\"100\">Artist</TD>"))) << page.toStdString();
    // Looks at the whole page, so a control character outside the two cells would be found too.
    for (const QChar c : page)
        EXPECT_TRUE((c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() >= 0xA0)) || c == QLatin1Char('\t')
                    || c == QLatin1Char('\n'))
            << int(c.unicode());
}

TEST_F(HtmlTableTest, AYearThatIsNotSetShowsEmpty)
{
    Add(QStringLiteral("A"), QStringLiteral("Dated"), 1977);
    Add(QStringLiteral("B"), QStringLiteral("Undated"), kYearNotSet);
    const QString page = Write({Column("Title", "title", 100), Column("Year", "year", 50)}, 0);
    EXPECT_TRUE(page.contains(QStringLiteral("<TD width=\"100\">Dated</TD><TD width=\"50\">1977</TD>"))) << page.toStdString();
    // The marker for a missing year must not appear as a number; the cell gets a non-breaking
    // space instead.
    EXPECT_TRUE(page.contains(QStringLiteral("<TD width=\"100\">Undated</TD><TD width=\"50\">&nbsp;</TD>"))) << page.toStdString();
}
