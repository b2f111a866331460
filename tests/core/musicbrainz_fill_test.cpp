/*
 * Checks how a parsed MusicBrainz release is turned into a music item and its track list. Most
 * releases come from XML fixtures that go through the real parser, so a parser error can fail
 * these tests too; the two about dates are built by hand. The item and the tracks are flattened to
 * lists of strings, so one comparison covers a whole case and a failure prints both sides. The
 * helpers for country names, lengths and years are then tested alone at their limits.
 */
#include "musicbrainz/MbFill.h"
#include "musicbrainz/MbReleaseXml.h"

#include "CdTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>
#include <vector>

namespace {

const QString kDiscId = QStringLiteral("SfcBrb2oxhIiCwOTIRl5O_wCkRI-");

CMbRelease FixtureRelease(const char *name, qsizetype index)
{
    QFile file(TestSupport::FixturePath(QStringLiteral("musicbrainz/") + QLatin1String(name)));
    // EXPECT, not ASSERT: a fatal assertion returns without a value, which does not compile in a
    // function that returns a release.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    CMbReleaseArray releases;
    QString error;
    EXPECT_TRUE(ParseMbReleases(file.readAll(), releases, error));
    // With too few releases an empty one is returned, so the case fails on its texts instead of
    // reading past the end of the array.
    return index < releases.size() ? releases[index] : CMbRelease();
}

QStringList Texts(const std::vector<const char *> &texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// "number|title|length|artist" of each track.
QStringList TrackLines(const CTrackArray &tracks)
{
    QStringList lines;
    // The three texts go in with one arg() call, which replaces their markers in a single pass.
    // With chained calls, a title that contains "%3" would have that part replaced by the length.
    for (const TrackItem &t : tracks)
        lines.append(QStringLiteral("%1|%2|%3|%4").arg(t.trackNumber).arg(t.title, t.length, t.artistName));
    return lines;
}

TEST(MbFill, ReleasesBecomePostsByTheFillRules)
{
    CMbRelease undated;
    undated.title = QStringLiteral("No Date");
    undated.artist = QStringLiteral("Someone");
    CMbRelease groupDated = undated;
    groupDated.firstReleaseDate = QStringLiteral("1971-02");

    // The total is not the sum of the track texts: 3:38, 3:30 and 60:00 add up to 67:08, while the
    // item must say 67:09. A track without a length, such as number 4 of the third case, gets an
    // empty text and does not blank the total.
    const struct
    {
        const char *name;
        CMbRelease release;
        QString discId;
        std::vector<const char *> item; // artist, title, year, label, catalog number, country, media type, length
        std::vector<const char *> tracks;
    } cases[] = {
        {"the disc's medium, multi-artist credits, own and recording titles",
         FixtureRelease("disc_one_release.xml", 0), kDiscId,
         {"The Velvet Lanterns feat. Ines V.", "Harbour Lights", "1994", "Blue Pier", "BPR 1000",
          "United Kingdom", "CD", "67:09"},
         {"1|Intro|3:38|", "2|Ember River (single edit)|3:30|The Velvet Lanterns",
          "3|Morning Night & Day|60:00|The Velvet Lanterns & Björk Sørensen"}},
        {"the disc on the second medium gives its tracks and format",
         FixtureRelease("disc_several_releases.xml", 1), kDiscId,
         {"The Velvet Lanterns", "Lighthouse Keeper", "2004", "", "", "Europe", "Enhanced CD", "10:27"},
         {"1|Keeper (remaster)|3:38|", "2|Window Hollow|3:29|", "3|Paper Drift|3:20|"}},
        {"no disc id: every medium, numbered on",
         FixtureRelease("release.xml", 0), QString(),
         {"The Velvet Lanterns feat. Ines V.", "Harbour Lights", "1994", "Blue Pier", "BPR 1000",
          "United Kingdom", "CD", "67:09"},
         {"1|Intro|3:38|", "2|Ember River (single edit)|3:30|The Velvet Lanterns",
          "3|Morning Night & Day|60:00|The Velvet Lanterns & Björk Sørensen", "4|Live at the Mill||"}},
        {"a disc id no medium carries: every medium",
         FixtureRelease("disc_several_releases.xml", 0), QStringLiteral("other-disc"),
         {"The Velvet Lanterns", "Lighthouse Keeper", "1997", "Northwind Audio", "NW 1147", "Germany", "CD", "10:27"},
         {"1|Keeper|3:38|", "2|Window Hollow|3:29|", "3|Paper Drift|3:20|"}},
        {"the release group's date when the release has none", groupDated, QString(),
         {"Someone", "No Date", "1971", "", "", "", "", ""}, {}},
        {"no date at all keeps the item's year", undated, QString(),
         {"Someone", "No Date", "1900", "", "", "", "", ""}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        MusicItem item;
        // A release fills some fields of the item and must leave the others alone; the genre
        // stands for those.
        item.genreName = QStringLiteral("kept");
        CTrackArray tracks;
        FillFromRelease(c.release, c.discId, item, tracks);
        // The extra parentheses are needed because the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces.
        EXPECT_EQ((QStringList{item.artistName, item.title, QString::number(item.year), item.labelName,
                               item.labelNumber, item.countryName, item.typeName, item.length}),
                  Texts(c.item));
        EXPECT_EQ(TrackLines(tracks), Texts(c.tracks));
        EXPECT_EQ(item.genreName, QStringLiteral("kept"));
    }
}

TEST(MbFill, CountryCodesBecomeNames)
{
    // XE and XW are MusicBrainz's own codes for areas that are not countries. A code without a
    // known name comes back unchanged, and an empty one stays empty.
    const struct
    {
        const char *code;
        const char *name;
    } cases[] = {
        {"GB", "United Kingdom"}, {"US", "United States"}, {"DE", "Germany"}, {"JP", "Japan"},
        {"XE", "Europe"}, {"XW", "Worldwide"}, {"", ""}, {"QQ", "QQ"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CountryName(QLatin1String(c.code)), QLatin1String(c.name)) << c.code;
}

TEST(MbFill, LengthsAndYears)
{
    // Milliseconds are rounded to the nearest second before they are split, so 59999 becomes 60
    // seconds and then 1:00, not 0:60. Minutes run on past an hour. A negative length means
    // unknown and gives no text, while 0 is a real length.
    const struct
    {
        qint64 ms;
        const char *text;
    } lengths[] = {{-1, ""}, {0, "0:00"}, {499, "0:00"}, {500, "0:01"}, {59999, "1:00"}, {3600000, "60:00"}};
    for (const auto &c : lengths)
        EXPECT_EQ(LengthText(c.ms), QLatin1String(c.text)) << c.ms;

    // The year is taken from the first four characters; fewer than four, or letters, give 0.
    const struct
    {
        const char *date;
        qint32 year;
    } years[] = {{"1997-05-21", 1997}, {"1997-05", 1997}, {"1997", 1997}, {"", 0}, {"19", 0}, {"abcd", 0}};
    for (const auto &c : years)
        EXPECT_EQ(ReleaseYear(QLatin1String(c.date)), c.year) << c.date;
}

} // namespace
