#include "musicbrainz/MbFill.h"
#include "musicbrainz/MbReleaseXml.h"

#include "CdTestSupport.h"
#include "TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// EXPECT is used because the ASSERT macros need a function that returns void. If the file cannot
// be opened, the failure is recorded under its name and the caller goes on with empty bytes.
QByteArray Fixture(const char *name)
{
    QFile file(TestSupport::FixturePath(QStringLiteral("musicbrainz/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Only for replies that must be accepted. A refusal is recorded as a failure with the parser's own
// text, and the caller still gets whatever array came back, so callers that index into it check
// its size first.
CMbReleaseArray Parse(const QByteArray &xml)
{
    CMbReleaseArray releases;
    QString error;
    EXPECT_TRUE(ParseMbReleases(xml, releases, error)) << error.toStdString();
    return releases;
}

TEST(MbReleaseXml, DiscLookupGivesTheReleaseWithCreditsLabelsAndMedia)
{
    const CMbReleaseArray releases = Parse(Fixture("disc_one_release.xml"));
    // Must stop the test here: first() on an empty array is undefined.
    ASSERT_EQ(releases.size(), 1);
    const CMbRelease &r = releases.first();
    EXPECT_EQ(r.mbid, QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c"));
    EXPECT_EQ(r.title, QStringLiteral("Harbour Lights"));
    // The credited name wins over the artist's own; join phrases keep their spaces.
    EXPECT_EQ(r.artist, QStringLiteral("The Velvet Lanterns feat. Ines V."));
    EXPECT_EQ(r.date, QStringLiteral("1994-03-07"));
    EXPECT_EQ(r.firstReleaseDate, QStringLiteral("1993-11"));
    EXPECT_EQ(r.country, QStringLiteral("GB"));
    EXPECT_EQ(r.barcode, QStringLiteral("5012345678900"));
    EXPECT_EQ(r.label, QStringLiteral("Blue Pier"));
    EXPECT_EQ(r.catalogNumber, QStringLiteral("BPR 1000"));
    EXPECT_EQ(r.Formats(), QStringLiteral("CD + DVD-Video"));
    ASSERT_EQ(r.media.size(), 2);
    EXPECT_EQ(r.media[0].discIds, QStringList{QStringLiteral("SfcBrb2oxhIiCwOTIRl5O_wCkRI-")});
    ASSERT_EQ(r.media[0].tracks.size(), 3);

    const CMbTrack &first = r.media[0].tracks[0];
    EXPECT_EQ(first.position, 1);
    // The track's own title stays empty although the recording has one. The parser keeps the two
    // apart and leaves the choice between them to its caller.
    EXPECT_TRUE(first.title.isEmpty());
    EXPECT_EQ(first.recordingTitle, QStringLiteral("Intro"));
    EXPECT_EQ(first.lengthMs, 218493); // the track's length over the recording's
    EXPECT_EQ(first.artist, QStringLiteral("The Velvet Lanterns feat. Ines V.")); // the recording's credit
    const CMbTrack &second = r.media[0].tracks[1];
    EXPECT_EQ(second.title, QStringLiteral("Ember River (single edit)"));
    EXPECT_EQ(second.recordingTitle, QStringLiteral("Ember River"));
    EXPECT_EQ(second.artist, QStringLiteral("The Velvet Lanterns")); // the track's own credit
    const CMbTrack &third = r.media[0].tracks[2];
    EXPECT_EQ(third.lengthMs, 3600499); // only the recording has one
    EXPECT_EQ(third.artist, QStringLiteral("The Velvet Lanterns & Björk Sørensen"));
    // -1 marks a length that is not known, which keeps it apart from a real length of 0.
    EXPECT_EQ(r.media[1].tracks[0].lengthMs, -1);
}

TEST(MbReleaseXml, ReadsEveryKindOfReply)
{
    // The ids are compared as lists, so the order of releases in the reply counts too. The stub
    // row also goes through Parse, which means a reply without releases is accepted and gives an
    // empty array, not an error.
    const struct
    {
        const char *fixture;
        QStringList mbids;
    } cases[] = {
        {"disc_several_releases.xml",
         {QStringLiteral("5a000000-0000-4000-8000-000000000001"), QStringLiteral("5a000000-0000-4000-8000-000000000002")}},
        {"search.xml",
         {QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c"), QStringLiteral("9b000000-0000-4000-8000-0000000000aa")}},
        {"release.xml", {QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c")}},
        {"cd_stub.xml", {}}, // a stub is no release
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fixture);
        QStringList mbids;
        for (const CMbRelease &release : Parse(Fixture(c.fixture)))
            mbids.append(release.mbid);
        EXPECT_EQ(mbids, c.mbids);
    }
}

TEST(MbReleaseXml, SearchResultsCarryTheChooserColumns)
{
    const CMbReleaseArray releases = Parse(Fixture("search.xml"));
    ASSERT_EQ(releases.size(), 2);
    EXPECT_EQ(releases[0].Formats(), QStringLiteral("CD + DVD-Video"));
    // A search result has its media and their formats but no tracks, so an empty track list does
    // not mean an empty disc.
    EXPECT_TRUE(releases[0].media[0].tracks.isEmpty());
    EXPECT_EQ(releases[1].title, QStringLiteral("Harbour Lights (Deluxe \"Tour\" Edition)"));
    EXPECT_EQ(releases[1].Formats(), QStringLiteral("12\" Vinyl"));
    EXPECT_TRUE(releases[1].label.isEmpty());
}

TEST(MbReleaseXml, RefusesWhatIsNotAServiceDocument)
{
    const struct
    {
        const char *name;
        QByteArray xml;
    } cases[] = {
        {"empty", QByteArray()},
        {"HTML error page", "<html><body><h1>502 Bad Gateway</h1></body></html>"},
        {"truncated", Fixture("disc_one_release.xml").left(900)},
        {"metadata outside the namespace", "<metadata><release id=\"x\"><title>T</title></release></metadata>"},
        {"error document", Fixture("not_found.xml")},
        {"not XML at all", "210 rock 0d027403\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with one release in the array, so the emptiness check below proves that a refusal
        // clears what the caller passed in. An array that began empty would pass without that.
        CMbReleaseArray releases(1);
        QString error;
        EXPECT_FALSE(ParseMbReleases(c.xml, releases, error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(releases.isEmpty());
    }
}

TEST(MbReleaseXml, EntitiesAreNeverExpandedOrFetched)
{
    // The title refers to an external entity that names a local file. The parser's result is not
    // checked, since both outcomes are allowed: a refusal leaves the loop nothing to visit, and an
    // accepted release must not have the file's text in its title. The word root stands for that
    // text, as it is usual in this file.
    const QByteArray xml =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE metadata [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>\n"
        "<metadata xmlns=\"http://musicbrainz.org/ns/mmd-2.0#\"><release id=\"r\"><title>&secret;</title></release></metadata>";
    CMbReleaseArray releases;
    QString error;
    ParseMbReleases(xml, releases, error);
    for (const CMbRelease &release : releases)
        EXPECT_FALSE(release.title.contains(QLatin1String("root")));
}

TEST(MbReleaseXml, ErrorDocumentsGiveTheirTexts)
{
    // The two texts of the document come back as one string, joined with a semicolon and a blank.
    // An empty string means that the reply holds no error of the service, which covers both a
    // normal reply and a page that is not from the service.
    EXPECT_EQ(ParseMbError(Fixture("not_found.xml")),
              QStringLiteral("Not Found; For usage, please see: https://musicbrainz.org/development/mmd"));
    EXPECT_TRUE(ParseMbError(Fixture("search.xml")).isEmpty());
    EXPECT_TRUE(ParseMbError("<html>Service Unavailable</html>").isEmpty());
}

} // namespace

TEST(MbReleaseXml, HiddenPregapTrackIsKeptAsTrackZero)
{
    const QByteArray xml =
        "<metadata xmlns=\"http://musicbrainz.org/ns/mmd-2.0#\"><release id=\"4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c\">"
        "<title>Hidden</title><medium-list><medium><position>1</position><format>CD</format>"
        "<pregap id=\"p\"><position>0</position><number>0</number><title>Before</title><length>61000</length></pregap>"
        "<track-list count=\"2\"><track><position>1</position><title>One</title></track>"
        "<track><position>2</position><title>Two</title></track></track-list></medium></medium-list></release></metadata>";
    const CMbReleaseArray releases = Parse(xml);
    ASSERT_EQ(releases.size(), 1);
    MusicItem item;
    CTrackArray tracks;
    FillFromRelease(releases.first(), QString(), item, tracks);
    ASSERT_EQ(tracks.size(), 3);
    EXPECT_EQ(tracks[0].trackNumber, 0);
    EXPECT_EQ(tracks[0].title, QStringLiteral("Before"));
    EXPECT_EQ(tracks[0].length, QStringLiteral("1:01"));
    EXPECT_EQ(tracks[1].trackNumber, 1);
    EXPECT_EQ(tracks[2].trackNumber, 2);
}
