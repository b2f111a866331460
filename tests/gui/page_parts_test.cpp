/*
 * Checks how CPageParts cuts an HTML page into shorter pages that can stand alone. A table of
 * cases gives a page, a length and the parts expected; one test takes parts with Next until AtEnd,
 * compares the lists and then checks how far Done has counted. A second test covers the text that
 * a caller can add to the end of a part.
 */
#include "Utf8.h"
#include "output/PageParts.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

using TestSupport::S;

const QString kHead = S("<html><head><style>p { color: black }</style></head><body>");
const QString kTail = S("</body></html>");

// A page of the given body, and the parts it is expected to give, each a page of its own.
QString Page(const char *body)
{
    return kHead + S(body) + kTail;
}

QStringList Pages(std::initializer_list<const char *> bodies)
{
    QStringList pages;
    for (const char *body : bodies)
        pages << Page(body);
    return pages;
}

struct PartsCase
{
    const char *what;
    QString html;
    qsizetype partLength;
    QStringList parts;
};

// With length 12, "<p>one</p>" takes 10 characters and a second paragraph would make 20, so the
// part ends after the first. The length is no hard limit: the numbered list comes out whole at
// length 5, because a list opened again would count from one again.
const PartsCase kCases[] = {
    {"a page that fits is one part", Page("<p>one</p><p>two</p>"), 100, Pages({"<p>one</p><p>two</p>"})},
    {"blocks go to parts, each with the head", Page("<p>one</p><p>two</p><p>three</p>"), 12,
     Pages({"<p>one</p>", "<p>two</p>", "<p>three</p>"})},
    {"a table is cut between rows, each part opening it again with its header rows",
     Page("<table border=\"1\"><thead><tr><td>H</td></tr></thead><tr><td>1</td></tr><tr><td>2</td></tr></table>"), 75,
     Pages({"<table border=\"1\"><thead><tr><td>H</td></tr></thead><tr><td>1</td></tr></table>",
            "<table border=\"1\"><thead><tr><td>H</td></tr></thead><tr><td>2</td></tr></table>"})},
    {"a row stays whole, and so does a table in it",
     Page("<table><tr><td><table><tr><td>a</td></tr><tr><td>b</td></tr></table></td></tr><tr><td>c</td></tr></table>"),
     20,
     Pages({"<table><tr><td><table><tr><td>a</td></tr><tr><td>b</td></tr></table></td></tr></table>",
            "<table><tr><td>c</td></tr></table>"})},
    {"a division round it all is cut inside and opened again", Page("<div class=\"all\"><p>one</p><p>two</p></div>"),
     20, Pages({"<div class=\"all\"><p>one</p></div>", "<div class=\"all\"><p>two</p></div>"})},
    {"a bulleted list is cut between items", Page("<ul><li>one</li><li>two</li></ul>"), 16,
     Pages({"<ul><li>one</li></ul>", "<ul><li>two</li></ul>"})},
    {"a numbered list stays whole", Page("<ol><li>one</li><li>two</li></ol>"), 5,
     Pages({"<ol><li>one</li><li>two</li></ol>"})},
    {"nothing is cut inside an inline element", Page("<font size=\"2\"><p>one</p><p>two</p></font>"), 10,
     Pages({"<font size=\"2\"><p>one</p><p>two</p></font>"})},
    {"paragraphs left open end where the next block begins", Page("<p>one<p>two<p>three"), 8,
     Pages({"<p>one", "<p>two", "<p>three"})},
    {"tags in comments and quoted values are not read", Page("<p title=\"a<p>\">one</p><!-- <p> --><p>two</p>"), 30,
     Pages({"<p title=\"a<p>\">one</p><!-- <p> -->", "<p>two</p>"})},
    {"a page without head or body", S("<p>one</p><p>two</p>"), 10, {S("<p>one</p>"), S("<p>two</p>")}},
};

TEST(PagePartsTest, CutsBetweenBlocksAndCarriesWhatEachPartNeeds)
{
    for (const PartsCase &test : kCases) {
        CPageParts parts(test.html, test.partLength);
        QStringList got;
        // Stops at one part more than expected, so parts that never end fail the comparison
        // instead of hanging the test.
        while (!parts.AtEnd() && got.size() <= test.parts.size())
            got << parts.Next();
        EXPECT_EQ(got, test.parts) << test.what;
        // Done leaves out the closing tags of the page. The bool turned to int makes the
        // subtraction 14 or 0: the last case has no such tail, so all its 20 characters must be
        // counted.
        EXPECT_EQ(parts.Done(), test.html.size() - kTail.size() * int(test.html.endsWith(kTail))) << test.what;
    }
}

TEST(PagePartsTest, EpilogueEndsThePartsBody)
{
    CPageParts parts(Page("<p>one</p><p>two</p>"), 10);
    // The added text goes before the closing tags of this part alone, and "<p>two</p>" still comes
    // next.
    EXPECT_EQ(parts.Next(u"<p>more</p>"), Page("<p>one</p><p>more</p>"));
    EXPECT_EQ(parts.Next(), Page("<p>two</p>"));
    EXPECT_TRUE(parts.AtEnd());
    // Past the end Next gives an empty string, not another head and tail.
    EXPECT_TRUE(parts.Next().isEmpty());
}

} // namespace
