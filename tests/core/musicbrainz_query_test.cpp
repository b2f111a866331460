/*
 * Checks the text side of MusicBrainz requests, from the user's search fields to the finished URL,
 * without any network traffic. A search passes through two separate layers of escaping:
 * backslashes for the query language, then percent encoding for the URL. The tests take the layers
 * one after the other, and the URL test undoes the second to see that the first came through
 * unharmed. The lookup URLs and the check on release ids follow.
 */
#include "musicbrainz/MbQuery.h"

#include "CdTestSupport.h"

#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

// The second text counts for an artist and title search alone; the other kinds ignore it.
CMbSearch Search(CMbSearch::Kind kind, const QString &a, const QString &b = QString())
{
    CMbSearch search;
    search.kind = kind;
    if (kind == CMbSearch::Barcode)
        search.barcode = a;
    else if (kind == CMbSearch::CatalogNumber)
        search.catalogNumber = a;
    else {
        search.artist = a;
        search.title = b;
    }
    return search;
}

TEST(MbQuery, SearchesBecomeEscapedPhrases)
{
    // Values are trimmed, then put in quotes as phrases with their special characters escaped. An
    // empty artist or title drops its whole term along with the AND, since an empty phrase would
    // still take part in the search.
    const struct
    {
        const char *name;
        CMbSearch search;
        QString query;
    } cases[] = {
        {"barcode", Search(CMbSearch::Barcode, QStringLiteral(" 5012345678900 ")), QStringLiteral("barcode:\"5012345678900\"")},
        {"catalog number with space and slash", Search(CMbSearch::CatalogNumber, QStringLiteral("CDP 7/46208-2")),
         QStringLiteral("catno:\"CDP 7\\/46208\\-2\"")},
        {"artist and title", Search(CMbSearch::ArtistTitle, QStringLiteral("AC/DC"), QStringLiteral("High Voltage")),
         QStringLiteral("artist:\"AC\\/DC\" AND release:\"High Voltage\"")},
        {"quotes and operators cannot leave the phrase",
         Search(CMbSearch::ArtistTitle, QStringLiteral("a\" OR artist:*"), QString()),
         QStringLiteral("artist:\"a\\\" OR artist\\:\\*\"")},
        {"title alone", Search(CMbSearch::ArtistTitle, QString(), QStringLiteral("(What's the Story) Morning Glory?")),
         QStringLiteral("release:\"\\(What's the Story\\) Morning Glory\\?\"")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.search.IsComplete());
        EXPECT_EQ(BuildReleaseQuery(c.search), c.query);
    }
}

TEST(MbQuery, EveryQuerySpecialCharacterIsEscaped)
{
    // All 19 characters get a backslash of their own, so the result has 38. The ampersand and the
    // bar are escaped singly, although the operators are written double.
    EXPECT_EQ(EscapeQueryText(QStringLiteral("+-&|!(){}[]^\"~*?:\\/")),
              QStringLiteral("\\+\\-\\&\\|\\!\\(\\)\\{\\}\\[\\]\\^\\\"\\~\\*\\?\\:\\\\\\/"));
    EXPECT_EQ(EscapeQueryText(QStringLiteral("Björk Sigur Rós")), QStringLiteral("Björk Sigur Rós"));
}

TEST(MbQuery, IncompleteSearches)
{
    // Blanks count as empty. For artist and title one of the two is enough, so this fails with
    // both missing.
    EXPECT_FALSE(Search(CMbSearch::Barcode, QStringLiteral("  ")).IsComplete());
    EXPECT_FALSE(Search(CMbSearch::CatalogNumber, QString()).IsComplete());
    EXPECT_FALSE(Search(CMbSearch::ArtistTitle, QStringLiteral(" "), QString()).IsComplete());
}

TEST(MbQuery, SearchUrlCarriesTheQueryIntact)
{
    // Unencoded, the "&" would end the parameter, the "#" would start the fragment and the "%"
    // would begin an escape. Spaces must not turn into "+", because QUrlQuery does not read that
    // back as a space.
    const QString query = BuildReleaseQuery(Search(CMbSearch::ArtistTitle, QStringLiteral("Simon & Garfunkel"),
                                                   QStringLiteral("Bridge #1 = 100%?")));
    // The server address ends in a slash here, which must not double the one before "ws".
    const QUrl url(MbUrl::Search(QStringLiteral("https://musicbrainz.org/"), query));
    EXPECT_EQ(url.host(), QStringLiteral("musicbrainz.org"));
    EXPECT_EQ(url.path(), QStringLiteral("/ws/2/release"));
    const QUrlQuery parameters(url);
    EXPECT_EQ(parameters.queryItemValue(QStringLiteral("query"), QUrl::FullyDecoded), query);
    EXPECT_EQ(parameters.queryItemValue(QStringLiteral("limit")), QStringLiteral("25"));
}

TEST(MbQuery, LookupUrls)
{
    const QString server = QStringLiteral("http://127.0.0.1:8080");
    EXPECT_EQ(MbUrl::DiscId(server, QStringLiteral("SfcBrb2oxhIiCwOTIRl5O_wCkRI-")),
              QStringLiteral("http://127.0.0.1:8080/ws/2/discid/SfcBrb2oxhIiCwOTIRl5O_wCkRI-"
                             "?inc=artist-credits+labels+recordings+release-groups"));
    // The "-" takes the place of a disc id, so the server matches by the table alone. Here the
    // spaces do become "+".
    EXPECT_EQ(MbUrl::Toc(server, QStringLiteral("1 3 47250 150 16537 32262")),
              QStringLiteral("http://127.0.0.1:8080/ws/2/discid/-?toc=1+3+47250+150+16537+32262"
                             "&cdstubs=no&inc=artist-credits+labels+recordings+release-groups"));
    EXPECT_EQ(MbUrl::Release(server, QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c")),
              QStringLiteral("http://127.0.0.1:8080/ws/2/release/4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c"
                             "?inc=artist-credits+labels+recordings+release-groups+discids"));
    // The id goes into the path as given, "r" here; judging its form is left to IsMbid.
    EXPECT_EQ(MbUrl::CoverArt(QStringLiteral("https://coverartarchive.org"), QStringLiteral("r"), QStringLiteral("back")),
              QStringLiteral("https://coverartarchive.org/release/r/back"));
}

TEST(MbQuery, OnlyReleaseIdsEnterAUrl)
{
    EXPECT_TRUE(IsMbid(QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c")));
    // The whole text must match: one digit short, something added at the end, or capitals are each
    // refused.
    for (const char *bad : {"", "4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4", "../../etc/passwd",
                            "4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c?inc=x", "4F7C1A52-0B3E-4D0E-9C2A-6D8E1F2A3B4C"})
        EXPECT_FALSE(IsMbid(QLatin1String(bad))) << bad;
}

} // namespace
