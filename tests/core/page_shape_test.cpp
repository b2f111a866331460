// Pages beyond what a viewer can lay out in good time are told apart from ordinary ones.
#include "output/PageShape.h"

#include <gtest/gtest.h>

namespace {

QString Repeat(const char *text, int times)
{
    return QString::fromLatin1(text).repeated(times);
}

QString NestedTables(int depth)
{
    return Repeat("<table><tr><td>", depth) + QStringLiteral("x") + Repeat("</td></tr></table>", depth);
}

} // namespace

TEST(PageShape, PagesAreMeasuredAsAViewerReadsThem)
{
    const PageBounds bounds{10, 1000, 10000};
    const struct
    {
        const char *name;
        QString html;
        const char *fault; // empty: within the bounds
    } cases[] = {
        {"tables ten deep", NestedTables(10), ""},
        {"tables eleven deep", NestedTables(11), "tables within tables more than 10 deep"},
        {"tables side by side", Repeat("<table><tr><td>a</td></tr></table>", 500), ""},
        {"table end tags in upper case", Repeat("<TABLE><TR><TD>a</TD></TR></TABLE>", 50), ""},
        {"unclosed paragraphs and cells", Repeat("<p>para", 3000) + Repeat("<tr><td>a<td>b", 1000), ""},
        {"unclosed divisions", Repeat("<div>", 1001), "elements more than 1000 deep"},
        {"stray end tags", Repeat("</div></table>", 5000) + NestedTables(3), ""},
        {"void and self-closed elements", Repeat("<div><br><img src=\"a.png\"><hr/></div>", 2000), ""},
        {"too many elements", Repeat("<tr><td>a</td></tr>", 5001), "more than 10000 elements"},
        {"tags in comments and attributes",
         QStringLiteral("<!--") + Repeat("<table>", 50) + QStringLiteral("--><p title=\"") + Repeat("<div>", 2000)
             + QStringLiteral("\">x</p>"),
         ""},
        {"less-than signs as text", Repeat("a < b <3 <!DOCTYPE> <?pi?> ", 5000), ""},
    };
    for (const auto &c : cases) {
        const QString fault = PageBeyondBounds(c.html, bounds);
        if (*c.fault)
            EXPECT_TRUE(fault.contains(QLatin1String(c.fault))) << c.name << ": " << fault.toStdString();
        else
            EXPECT_TRUE(fault.isEmpty()) << c.name << ": " << fault.toStdString();
    }
}

TEST(PageShape, ZeroLeavesAMeasureUnbounded)
{
    EXPECT_TRUE(PageBeyondBounds(Repeat("<tr><td>a</td></tr>", 20000), PageBounds{10, 1000, 0}).isEmpty());
    EXPECT_FALSE(PageBeyondBounds(NestedTables(30), PageBounds{10, 1000, 0}).isEmpty());
}
