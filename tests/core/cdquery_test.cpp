/*
 * Checks the parsing of CDDB query replies on plain strings, without a server. ParseMatchLine()
 * takes one match line apart, and ParseQueryReply() uses the status code to decide where in the
 * reply the matches are.
 */
#include "cdlookup/FreedbQuery.h"

#include <gtest/gtest.h>

namespace {

TEST(CddbQueryReply, MatchLines)
{
    // The first slash separates artist and title, so "A / B / C" gives "A" and "B / C", and the
    // spaces around it are dropped. Without a slash the whole rest is the title, trailing space
    // included. A line with nothing after its identifier is refused.
    const struct
    {
        const char *line;
        bool ok;
        const char *category;
        quint32 discId;
        const char *artist;
        const char *title;
    } cases[] = {
        {"rock 0d027403 Some Band / Some Album", true, "rock", 0x0d027403u, "Some Band", "Some Album"},
        {"rock 0d027403   Some Band/Some Album  \r\n", true, "rock", 0x0d027403u, "Some Band", "Some Album"},
        {"jazz  0d027403  Only A Title ", true, "jazz", 0x0d027403u, "", "Only A Title "},
        {"misc 0d027403 A / B / C", true, "misc", 0x0d027403u, "A", "B / C"},
        {"rock", false, "", 0, "", ""},
        {"rock 0d027403", false, "", 0, "", ""},
        {"rock 0d027403 ", false, "", 0, "", ""},
        {"rock    ", false, "", 0, "", ""},
        {".", false, "", 0, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        CFreedbMatch match;
        ASSERT_EQ(ParseMatchLine(QString::fromUtf8(c.line), match), c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(match.category, QString::fromUtf8(c.category));
        EXPECT_EQ(match.discId, c.discId);
        EXPECT_EQ(match.artist, QString::fromUtf8(c.artist));
        EXPECT_EQ(match.title, QString::fromUtf8(c.title));
    }
}

TEST(CddbQueryReply, StatusDecidesWhatFollows)
{
    // A 200 carries its single match in the status line, whereas 210 and 211 list theirs on the
    // lines below. An unreadable line is skipped without losing the others.
    const struct
    {
        const char *body;
        QStringList categories;
    } cases[] = {
        {"200 rock 0d027403 Band / Album", {QStringLiteral("rock")}},
        {"211 Found inexact matches\r\nrock 0d027403 A / B\r\nfolk 0d027404 C / D", {QStringLiteral("rock"), QStringLiteral("folk")}},
        {"210 Found exact matches\nrock 0d027403 A / B\nbad\n", {QStringLiteral("rock")}},
        {"211 Found inexact matches\r\n", {}},
        {"202 No match for disc ID 0d027403.", {}},
        {"403 Database entry is corrupt.", {}},
        {"200 r", {}},
        {"200", {}},
        {"", {}},
        {"500 Unknown developer email", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        // The blank entry must be gone afterwards, even when parsing fails; left in place it would
        // add an empty category to the comparison.
        CFreedbMatchArray matches = {CFreedbMatch()};
        EXPECT_EQ(ParseQueryReply(QString::fromUtf8(c.body), matches), !c.categories.isEmpty());
        QStringList categories;
        for (const CFreedbMatch &m : matches)
            categories.append(m.category);
        EXPECT_EQ(categories, c.categories);
    }
}

} // namespace
