/*
 * Compares the disc ids computed by the program with two independent sources: the published
 * definition worked out here step by step, and libdiscid called directly. A table of contents
 * lists the track starts in order, with the lead-out as its last entry. Tables come from literals
 * or are read from disc images. For a disc with a data session after the music, the table is first
 * cut down to its audio session, and the last test follows that shortened table into the requests
 * sent to the web service.
 */
#include "cdlookup/MbDiscId.h"
#include "musicbrainz/MbHttp.h"
#include "musicbrainz/MbLookup.h"
#include "musicbrainz/MbRateLimiter.h"

#include "CdTestSupport.h"
#include "RecordingSink.h"
#include "MbStandIn.h"

#include <discid/discid.h>

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The disc id by its published definition: SHA-1 over the first and last track numbers ("%02X")
// and 100 frame offsets ("%08X", the lead-out first, zeros after the last track), in Base64 with
// "+", "/" and "=" written as ".", "_" and "-".
QString PublishedDiscId(const CCdToc &toc)
{
    // The last entry is the lead-out, so a table of four entries has three tracks. The example
    // disc's text therefore starts with "0103", then "0000B892" for its lead-out at frame 47250.
    const int n = int(toc.size()) - 1;
    QByteArray text = QByteArray::number(1, 16).rightJustified(2, '0').toUpper()
                      + QByteArray::number(n, 16).rightJustified(2, '0').toUpper();
    // Slot 0 takes the lead-out from the end of the table, which shifts track i to slot i. Slots
    // after the last track stay zero but still count towards the hash.
    for (int i = 0; i < 100; ++i) {
        const int offset = i == 0 ? toc[n].FrameOffset() : (i <= n ? toc[i - 1].FrameOffset() : 0);
        text += QByteArray::number(offset, 16).rightJustified(8, '0').toUpper();
    }
    QByteArray id = QCryptographicHash::hash(text, QCryptographicHash::Sha1).toBase64();
    id.replace('+', '.').replace('/', '_').replace('=', '-');
    return QString::fromLatin1(id);
}

TEST(MbDiscId, KnownTablesGiveTheirDiscIds)
{
    const struct
    {
        const char *name;
        CCdToc toc;
        const char *id; // empty: worked out from the definition
    } cases[] = {
        {"example disc", {{0, 2, 0}, {3, 40, 37}, {7, 10, 12}, {10, 30, 0}}, "SfcBrb2oxhIiCwOTIRl5O_wCkRI-"},
        {"single track", {{0, 2, 0}, {74, 33, 12}}, ""},
        {"first track at 01:00:00", {{1, 0, 0}, {4, 0, 20}, {4, 28, 50}}, ""},
        {"mixed mode, data track first", {{0, 2, 0}, {5, 2, 0}, {8, 2, 0}, {12, 2, 0}}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = CalcMbDiscId(c.toc);
        // SHA-1 gives 20 bytes, which Base64 writes as 28 characters including one padding sign.
        EXPECT_EQ(id.size(), 28);
        EXPECT_EQ(id, PublishedDiscId(c.toc));
        // Disc ids with a fixed text are checked against it as well, so an error shared by both
        // calculations would still show.
        if (*c.id) {
            EXPECT_EQ(id, QLatin1String(c.id));
        }
    }
}

TEST(MbDiscId, TablesLibdiscidRefusesGiveNoId)
{
    CCdToc hundredTracks;
    // Runs to 100 inclusive: 100 tracks and a lead-out, one track more than a CD can have.
    for (int i = 0; i <= 100; ++i)
        hundredTracks.append(CCdPosition::FromFrames(150 + i * 1000));
    // The lead-out at 3:00 lies before the second track at 5:00.
    const CCdToc backwards = {{0, 2, 0}, {5, 0, 0}, {3, 0, 0}};
    for (const CCdToc &toc : {CCdToc(), CCdToc{{0, 2, 0}}, hundredTracks, backwards})
        EXPECT_TRUE(CalcMbDiscId(toc).isEmpty()) << toc.size();
}

TEST(MbDiscId, TocParameterForTheFuzzyLookup)
{
    // First track, last track, lead-out, then the track starts, in frames of 1/75 second. The
    // lead-out at 10:30:00 is 630 × 75 = 47250, and 3:40:37 is 220 × 75 + 37 = 16537.
    EXPECT_EQ(MbTocParameter({{0, 2, 0}, {3, 40, 37}, {7, 10, 12}, {10, 30, 0}}),
              QStringLiteral("1 3 47250 150 16537 32262"));
    EXPECT_TRUE(MbTocParameter({}).isEmpty());
}

TEST(MbDiscId, DiscImageGivesTheIdOfItsTable)
{
    QTemporaryDir dir;
    CCdToc toc;
    ASSERT_TRUE(ReadToc(TestSupport::MakeDiscImage(dir, QStringLiteral("example.cue")), toc));
    EXPECT_EQ(CalcMbDiscId(toc), QStringLiteral("SfcBrb2oxhIiCwOTIRl5O_wCkRI-"));
}

// libdiscid's own id of a disc given by its first and last track, lead-out and track starts.
QString LibdiscidId(int last, int leadOut, const QVector<int> &starts)
{
    // libdiscid expects the lead-out at index 0 and track i at index i. The initializer sets the
    // remaining slots to zero.
    int offsets[100] = {leadOut};
    for (int i = 0; i < starts.size(); ++i)
        offsets[i + 1] = starts[i];
    DiscId *disc = discid_new();
    // The id text belongs to the disc object, so it is copied before the object is freed. Offsets
    // that libdiscid refuses give an empty string.
    const QString id = discid_put(disc, 1, last, offsets) ? QString::fromLatin1(discid_get_id(disc)) : QString();
    discid_free(disc);
    return id;
}

TEST(MbDiscId, EnhancedCdCountsItsAudioSessionOnly)
{
    QTemporaryDir dir;
    // The second number is how many entries AudioSession keeps, not strictly a count of music: the
    // mixed disc gives 3 although its first track is data.
    const struct
    {
        const char *image;
        qint32 audioTracks;
        QString id;
    } cases[] = {
        // Audio at 00:02:00 and 03:02:00, data at 08:02:00 (36150): the music ends 11,400 frames before.
        {"enhanced.cue", 2, LibdiscidId(2, 36150 - 11400, {150, 13650})},
        // A data track first is part of the disc's id.
        {"mixed_mode.cue", 3, LibdiscidId(3, 54150, {150, 22650, 36150})},
        {"example.cue", 3, QStringLiteral("SfcBrb2oxhIiCwOTIRl5O_wCkRI-")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.image);
        CCdToc toc;
        qint32 audioTracks = 0;
        ASSERT_TRUE(ReadToc(TestSupport::MakeDiscImage(dir, QLatin1String(c.image)), toc, &audioTracks));
        EXPECT_EQ(audioTracks, c.audioTracks);
        EXPECT_EQ(CalcMbDiscId(AudioSession(toc, audioTracks)), c.id);
    }
}

TEST(MbDiscId, EnhancedCdIsLookedUpByItsAudioSessionsId)
{
    using namespace std::chrono_literals;
    QTemporaryDir dir;
    CMbStandIn standIn;
    CMbWebService service(standIn.Url(), MakeMbHttpGet());
    CMbRateLimiter unlimited(0ms);
    service.SetLimiter(unlimited);
    TestSupport::CRecordingSink sink;
    CMbLookupResult result;
    // No answer is set up, so the lookup finds nothing. The result does not matter here; the
    // requests that were sent do.
    LookupMbDisc(TestSupport::MakeDiscImage(dir, QStringLiteral("enhanced.cue")), service, {}, {}, sink, result);
    ASSERT_FALSE(standIn.Paths().isEmpty());
    EXPECT_TRUE(standIn.Paths().first().startsWith(QStringLiteral("/ws/2/discid/")
                                                   + LibdiscidId(2, 36150 - 11400, {150, 13650})))
        << standIn.Paths().first().toStdString();
    // The fuzzy lookup that follows an unknown id sends the same session.
    ASSERT_EQ(standIn.Paths().size(), 2);
    // The lead-out is that of the audio session, 36150 - 11400 = 24750, and the data track is
    // missing from the list.
    EXPECT_TRUE(standIn.Paths().last().contains(QStringLiteral("toc=1+2+24750+150+13650"))) << standIn.Paths().last().toStdString();
}

} // namespace
