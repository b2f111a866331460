/*
 * Checks the page shown for one catalog item, from the stored record through an XML document and
 * an XSL stylesheet to HTML. The fixture gives each test its own catalog, a record helper, a
 * transformer and a small stylesheet whose output is easy to search. Tests add items with Add(),
 * then render with Page() or call RenderItemPage() and BuildDetailDocument() themselves where the
 * status or the XML file matters. An item that cannot be shown gives an empty page, while a
 * stylesheet that fails gives a page describing the error.
 */
#include "TempCatalog.h"
#include "output/DetailDocument.h"
#include "output/XslTransformer.h"
#include "settings/ProgramInfo.h"
#include "storage/MusicRecord.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

// The heading is the title of the first CD, and the paragraph gives the number of CD elements and
// of TRACKS elements with a space between them. A second item in the document would therefore show
// up as a changed count.
const char kSheet[] =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
    "<xsl:template match=\"/\"><html><body><h1><xsl:value-of select=\"CDS/CD/TITLE\"/></h1>"
    "<p><xsl:value-of select=\"count(CDS/CD)\"/><xsl:text> </xsl:text><xsl:value-of select=\"count(CDS/CD/TRACKS)\"/></p>"
    "</body></html></xsl:template></xsl:stylesheet>";

class DetailDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // In test mode QStandardPaths returns separate test locations, so files written there do
        // not mix with the user's own.
        QStandardPaths::setTestModeEnabled(true);
        ASSERT_TRUE(m_catalog.IsOpen());
        m_sheet = m_catalog.filePath(QStringLiteral("detail.xsl"));
        // The file is closed when SetUp() returns, which writes the sheet to disk before the test
        // body reads it.
        QFile file(m_sheet);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kSheet);
    }

    qint32 Add(const QString &title)
    {
        MusicItem item;
        item.title = title;
        return m_record.AddItem(m_catalog.db(), item);
    }

    // An empty sheet name selects the fixture's stylesheet. The ok flag is dropped here, so a test
    // that needs it calls RenderItemPage() directly.
    QString Page(qint32 id, bool recycle, const QString &sheet = QString())
    {
        return RenderItemPage(m_catalog.db(), id, recycle, sheet.isEmpty() ? m_sheet : sheet, m_xslt).html;
    }

    CTempCatalog m_catalog;
    CMusicRecord m_record;
    CXslTransformer m_xslt;
    QString m_sheet;
};

} // namespace

TEST_F(DetailDocumentTest, ShowsAnItemOnlyInItsOwnScope)
{
    const qint32 live = Add(QStringLiteral("Live one"));
    const qint32 binned = Add(QStringLiteral("Binned one"));
    ASSERT_TRUE(m_record.DeleteItem(m_catalog.db(), binned, false));
    // A null heading means that the page must be empty. Each item is asked for in both scopes,
    // live and recycled, followed by a negative id and one that was not handed out.
    const struct { qint32 id; bool recycle; const char *heading; } cases[] = {
        {live, false, "<h1>Live one</h1>"},
        {live, true, nullptr},
        {binned, true, "<h1>Binned one</h1>"},
        {binned, false, nullptr},
        {-1, false, nullptr},
        {binned + 100, false, nullptr},
    };
    for (const auto &c : cases) {
        const QString page = Page(c.id, c.recycle);
        if (c.heading)
            EXPECT_TRUE(page.contains(QLatin1String(c.heading))) << c.id << " " << page.toStdString();
        else
            EXPECT_TRUE(page.isEmpty()) << c.id << " recycle " << c.recycle;
    }
    // Without a database there is nothing to show, which counts as success with an empty page and
    // not as an error.
    const XslResult none = RenderItemPage(nullptr, live, false, m_sheet, m_xslt);
    EXPECT_TRUE(none.ok && none.html.isEmpty());
}

TEST_F(DetailDocumentTest, DocumentHoldsOneItemAndNamesTheStylesheet)
{
    const qint32 id = Add(QStringLiteral("No tracks"));
    const QString xmlPath = m_catalog.filePath(QStringLiteral("post.xml"));
    ASSERT_EQ(BuildDetailDocument(m_catalog.db(), id, false, m_sheet, xmlPath), xmlPath);
    QFile file(xmlPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    // The prolog is compared byte for byte. The stylesheet's path goes in as an encoded file URL,
    // so a space in the folder name would appear as %20.
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<?xml-stylesheet type=\"text/xsl\" href=\""
                               + QUrl::fromLocalFile(m_sheet).toEncoded() + "\"?>\n<CDS>\n\t<CD>"));
    EXPECT_EQ(xml.count("<CD>"), 1);
    EXPECT_TRUE(xml.contains("<TRACKS></TRACKS>"));
    // The item has no tracks, yet the second count is 1, because the document still holds one
    // empty TRACKS element.
    EXPECT_TRUE(Page(id, false).contains(QStringLiteral("<p>1 1</p>")));
}

TEST_F(DetailDocumentTest, BrokenStylesheetGivesAnErrorPageNamingIt)
{
    const qint32 id = Add(QStringLiteral("Item"));
    const QString missing = m_catalog.filePath(QStringLiteral("gone.xsl"));
    const XslResult page = RenderItemPage(m_catalog.db(), id, false, missing, m_xslt);
    EXPECT_FALSE(page.ok);
    EXPECT_TRUE(page.html.contains(QStringLiteral("The page cannot be shown")));
    // The error page gives the full path of the stylesheet, so the user can see which file to look
    // for.
    EXPECT_TRUE(page.html.contains(missing));
}

TEST_F(DetailDocumentTest, UnwritableDocumentGivesABlankPage)
{
    const qint32 id = Add(QStringLiteral("Item"));
    const QString blocker = m_catalog.filePath(QStringLiteral("file"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A folder that cannot exist: its parent is a file.
    EXPECT_TRUE(BuildDetailDocument(m_catalog.db(), id, false, m_sheet, blocker + QStringLiteral("/post.xml")).isEmpty());
}

// The title has 1,048,576 characters. The page must show more than 1,000 but fewer than 20,000 of
// them and end in an ellipsis, which may arrive as the character itself or as a numeric reference.
TEST_F(DetailDocumentTest, HugeValuesAreShortenedOnThePageButKeptInTheCatalog)
{
    const QString huge = QString(1 << 20, QLatin1Char('w'));
    const qint32 id = Add(huge);
    const QString page = Page(id, false);
    // Adding 4 skips the "<h1>" tag itself, so heading holds only the text up to the closing tag.
    const qsizetype start = page.indexOf(QStringLiteral("<h1>")) + 4;
    const QString heading = page.mid(start, page.indexOf(QStringLiteral("</h1>")) - start);
    EXPECT_LT(heading.size(), 20000);
    EXPECT_GT(heading.size(), 1000);
    EXPECT_TRUE(heading.endsWith(QChar(0x2026)) || heading.endsWith(QStringLiteral("&#8230;")))
        << heading.right(20).toStdString();

    // The stored title is read back in full, since shortening belongs to the page and must not
    // reach the record.
    MusicItem stored;
    ASSERT_TRUE(m_record.LoadItem(m_catalog.db(), id, stored).Value());
    EXPECT_EQ(stored.title, huge);
}

TEST_F(DetailDocumentTest, TheShippedPageShowsNoYearThatIsNotSet)
{
    const QString shipped = CProgramInfo().GetTemplatesDir() + QStringLiteral("item_detail_view.xsl");
    MusicItem item;
    item.title = QStringLiteral("Dated");
    item.typeName = QStringLiteral("CD");
    item.year = 1977;
    const qint32 dated = m_record.AddItem(m_catalog.db(), item);
    // The same item is used again with only title and year changed, so the year is the one
    // difference that matters between the two pages.
    item.title = QStringLiteral("Undated");
    item.year = kYearNotSet;
    const qint32 undated = m_record.AddItem(m_catalog.db(), item);

    EXPECT_TRUE(Page(dated, false, shipped).contains(QStringLiteral("1977")));
    const QString page = Page(undated, false, shipped);
    // Finding the title first makes sure that the page was rendered; an empty page would pass the
    // next check for the wrong reason.
    EXPECT_TRUE(page.contains(QStringLiteral("Undated")));
    EXPECT_FALSE(page.contains(QStringLiteral("1900"))) << page.toStdString();
}
