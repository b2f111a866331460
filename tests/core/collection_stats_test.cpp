// The collection's figures against small catalogs counted by hand, and the list's filter to one
// chart group holding exactly the group's posts.
#include "Utf8.h"
#include "TempCatalog.h"

#include "stats/CollectionStats.h"
#include "stats/PlayingTime.h"
#include "storage/MusicRecord.h"
#include "storage/RowSink.h"
#include "storage/TrackRecord.h"

#include <QDateTime>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

using TestSupport::S;

// Midnight of the given day, so a post's bought date has no time part that could matter to the
// grouping.
QDateTime Day(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

// One post of the test catalog. Members from length on have defaults, so a row in the list may
// stop after the price paid. Text stays const char * here and goes through S() when the post is
// stored.
struct Post
{
    const char *genre;
    int year;
    QDateTime bought; // invalid: not set (the zero date)
    const char *value;
    const char *paid;
    const char *length = "";
    QStringList trackLengths = {};
    bool deleted = false;
    const char *lentTo = "";
    bool inCollection = true;
};

class CollectionStatsTest : public ::testing::Test
{
protected:
    // Stores every post through the record classes, so the figures are read from rows written the
    // usual way. ASSERT stops the set-up at the first failed write, and gtest then skips the test
    // body.
    void SetUp() override
    {
        ASSERT_TRUE(catalog.IsOpen());
        // Five live posts and one deleted. Each odd row feeds a special case: a genre in other
        // case, the years 1900 and 0, a missing date, a date in 1900, an unreadable length, and a
        // post outside the collection.
        const QList<Post> posts = {
            {"Rock", 1971, Day(2020, 5, 1), "10.50", "8.00", "40:00", {}, false, "Ann"},
            {"rock", 1979, Day(2020, 12, 31), "4.25", "3.10", "", {S("3:30"), S("4:30")}},
            {"Jazz", 1900, Day(2019, 1, 2), "20", "15", "1:02:03"},
            {"", 1985, QDateTime(), "1", "0", "n/a", {S("9:00")}, false, "", false},
            {"Björk Pop", 0, Day(1900, 3, 4), "0", "2.5"},
            {"Jazz", 1975, Day(2021, 7, 7), "100", "99", "", {}, true},
        };
        for (const Post &post : posts) {
            MusicItem item;
            item.artistName = S("Artist");
            item.title = S("Title");
            item.genreName = S(post.genre);
            item.year = post.year;
            // An invalid date is not copied; the item keeps the date it was made with, which is
            // how the catalog holds "not set".
            if (post.bought.isValid())
                item.purchaseDate = post.bought;
            item.value = S(post.value);
            item.purchasePrice = S(post.paid);
            item.length = S(post.length);
            item.personName = S(post.lentTo);
            item.inCollection = post.inCollection ? 1 : 0;
            const qint32 id = record.AddItem(catalog.db(), item);
            ASSERT_NE(id, -1);
            for (const QString &length : post.trackLengths) {
                TrackItem track;
                track.title = S("Track");
                track.length = length;
                track.musicId = id;
                // The -1 passed in saves a new track, while a returned -1 means failure. The post
                // is saved first because the track needs its id.
                ASSERT_NE(CTrackRecord().SaveTrack(catalog.db(), track, -1), -1);
            }
            // This delete keeps the post: it leaves the normal scope and is counted in the recycle
            // bin's scope instead.
            if (post.deleted) {
                ASSERT_TRUE(record.DeleteItem(catalog.db(), id, false));
            }
        }
    }

    // "name posts value" for each group, in the order given.
    QStringList Groups(GroupDimension dimension, const StatScope &scope = StatScope())
    {
        QVector<StatGroup> groups;
        EXPECT_TRUE(CollectionStats::GroupPosts(catalog.db(), scope, dimension, groups));
        QStringList lines;
        for (const StatGroup &group : groups)
            lines << QStringLiteral("%1 %2 %3 %4").arg(group.name).arg(group.posts)
                         .arg(CollectionStats::MoneyText(group.valueCents), CollectionStats::MoneyText(group.paidCents));
        return lines;
    }

    CTempCatalog catalog;
    CMusicRecord record;
};

TEST_F(CollectionStatsTest, GroupsAreCountedAsByHand)
{
    struct Case
    {
        GroupDimension dimension;
        QStringList expected;
    };
    // Rock is 10.50 + 4.25 = 14.75 in value and 8.00 + 3.10 = 11.10 paid, under the spelling
    // "Rock". The expected order puts groups with more posts first; among equal counts "(none)"
    // comes last, even with the higher value, as in the decades. The deleted Jazz post of 1975
    // adds to no line.
    const Case cases[] = {
        // Case does not split a genre; a post without one counts under "(none)".
        {GroupDimension::Genre,
         {S("Rock 2 14.75 11.10"), S("Björk Pop 1 0.00 2.50"), S("Jazz 1 20.00 15.00"), S("(none) 1 1.00 0.00")}},
        // 1900 (not set) and 0 (an emptied field) have no decade.
        {GroupDimension::Decade, {S("1970s 2 14.75 11.10"), S("(none) 2 20.00 17.50"), S("1980s 1 1.00 0.00")}},
        // The zero date and a date without its year (1900) have no year.
        {GroupDimension::YearBought, {S("2020 2 14.75 11.10"), S("(none) 2 1.00 2.50"), S("2019 1 20.00 15.00")}},
    };
    for (const Case &test : cases)
        EXPECT_EQ(Groups(test.dimension), test.expected) << int(test.dimension);
}

TEST_F(CollectionStatsTest, TotalsCountThePostsOfTheScope)
{
    StatTotals totals;
    ASSERT_TRUE(CollectionStats::Totals(catalog.db(), StatScope(), totals));
    // Six posts were stored and one was deleted. The three tracks include the 9:00 one, which is
    // counted as a track although its time is not.
    EXPECT_EQ(totals.posts, 5);
    EXPECT_EQ(totals.tracks, 3);
    // 40:00 + 1:02:03 of the posts, 3:30 + 4:30 of the tracks of the post without a length; an
    // unreadable length ("n/a") counts nothing, not even its tracks.
    EXPECT_EQ(PlayingTime::Text(totals.playingSeconds), S("1:50:03"));
    EXPECT_EQ(CollectionStats::MoneyText(totals.valueCents), S("35.75"));
    EXPECT_EQ(CollectionStats::MoneyText(totals.paidCents), S("28.60"));
    EXPECT_EQ(totals.onLoan, 1);
    EXPECT_EQ(totals.notInCollection, 1);

    StatScope recycleBin;
    recycleBin.recycle = true;
    // The same totals object is used again, so the call has to replace the earlier figures: the
    // result must be 1 post, not 6.
    ASSERT_TRUE(CollectionStats::Totals(catalog.db(), recycleBin, totals));
    EXPECT_EQ(totals.posts, 1);
    EXPECT_EQ(CollectionStats::MoneyText(totals.valueCents), S("100.00"));
    EXPECT_EQ(Groups(GroupDimension::Genre, recycleBin), QStringList(S("Jazz 1 100.00 99.00")));
}

TEST_F(CollectionStatsTest, ASearchIsTheScope)
{
    StatScope search;
    search.filter.join = FilterJoin::Or;
    // The first pattern finds the live Jazz post of 1900 in spite of the capitals, the second the
    // post of 1985 without a genre. No post meets both, so joining them with And would give no
    // groups. The Jazz post lands in "(none)" because 1900 has no decade.
    search.filter.patterns = {{S("cat_name"), S("JAZZ")}, {S("year"), S("1985")}};
    EXPECT_EQ(Groups(GroupDimension::Decade, search), QStringList({S("1980s 1 1.00 0.00"), S("(none) 1 20.00 15.00")}));
}

// Keeps the first cell of each row in arrival order and ignores the id. The test below asks for
// the value column alone, so titles holds money values, which are unique among the live posts and
// so identify them.
class CIdRows final : public IRowSink
{
public:
    void AddRow(qint32, const QString *cells, int) override { titles << cells[0]; }
    QStringList titles;
};

// The list filtered to a group shows the group's posts, whatever the search around it (OR
// patterns stay together) and for "(none)" and "Others" (every group but the ones shown).
TEST_F(CollectionStatsTest, TheListFilteredToAGroupHoldsItsPosts)
{
    struct Case
    {
        const char *name;
        GroupCondition group;
        ItemFilter base;
        QStringList values;
    };
    ItemFilter orSearch;
    orSearch.join = FilterJoin::Or;
    // Matches both Rock posts and the Jazz post of 1900. The decade must narrow this whole search;
    // if it bound to one pattern only, the Jazz post could slip in with 20.00.
    orSearch.patterns = {{S("cat_name"), S("jazz")}, {S("cat_name"), S("rock")}};
    // A null QVariant selects the posts of "(none)", and the true after the values turns the
    // condition round to every group but those named. "Others" therefore holds Björk Pop and also
    // the post without a genre. A decade is given by its first year: 1970 covers 1971 and 1979.
    const Case cases[] = {
        {"genre, any case", {S("genre"), {S("ROCK")}}, {}, {S("10.50"), S("4.25")}},
        {"no genre", {S("genre"), {QVariant()}}, {}, {S("1.00")}},
        {"others", {S("genre"), {S("Rock"), S("Jazz")}, true}, {}, {S("1.00"), S("0.00")}},
        {"decade in an OR search", {S("decade"), {qlonglong(1970)}}, orSearch, {S("10.50"), S("4.25")}},
        {"no decade", {S("decade"), {QVariant()}}, {}, {S("20.00"), S("0.00")}},
        {"year bought", {S("year-bought"), {qlonglong(2020)}}, {}, {S("10.50"), S("4.25")}},
    };
    for (const Case &test : cases) {
        CIdRows rows;
        // The order is by amount: 10.50 comes before 4.25, where a descending sort as text would
        // put 4.25 first.
        ASSERT_TRUE(record.FillItemList(catalog.db(), rows, S("value DESC"), false, test.base.WithGroup(test.group),
                                        {S("value")}))
            << test.name;
        EXPECT_EQ(rows.titles, test.values) << test.name;
    }
}

TEST(PlayingTimeTest, ReadsMinutesAndHours)
{
    // Minutes may pass 59 only when there is no hour part: 62:05 is 62 * 60 + 5 = 3725, but
    // 1:70:00 is refused. Seconds need two digits below 60, and spaces around the text are
    // ignored. Unreadable text gives -1, which keeps it apart from a real 0:00.
    const struct
    {
        const char *text;
        qint64 seconds;
    } cases[] = {{"3:45", 225}, {" 62:05 ", 3725}, {"1:02:03", 3723}, {"0:00", 0}, {"3:5", -1},
                 {"1:60", -1},  {"1:70:00", -1},   {"45", -1},        {"", -1},    {"a:bc", -1}};
    for (const auto &test : cases)
        EXPECT_EQ(PlayingTime::Seconds(S(test.text)), test.seconds) << test.text;
    // Hours keep counting past 24 and are not turned into days.
    EXPECT_EQ(PlayingTime::Text(123 * 3600 + 4 * 60 + 5), S("123:04:05"));
}

} // namespace
