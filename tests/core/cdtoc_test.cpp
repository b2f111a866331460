/*
 * Checks how a disc's table of contents is read from image files and turned into its freedb
 * identifier. A table is a list of minute, second and frame positions in track order, with the
 * lead-out as its last entry. Identifiers are compared with a known value and with those libdiscid
 * computes for the same tables. The reading tests also fix what callers find in their variables
 * after a failure.
 */
#include "TestSupport.h"
#include "cdlookup/CdToc.h"

#include "CdTestSupport.h"
#include "RecordingSink.h"

#include <QTemporaryDir>
#include <discid/discid.h>
#include <gtest/gtest.h>

namespace {

// Expects ascending frame counts with the lead-out last, at 75 frames to the second.
CCdToc TocFromFrames(const QVector<qint32> &frames)
{
    CCdToc toc;
    for (const qint32 f : frames)
        toc.append(CCdPosition::FromFrames(f));
    return toc;
}

// libdiscid's freedb identifier of the same table, as a number.
quint32 OracleId(const CCdToc &toc)
{
    const int n = int(toc.size()) - 1;
    // Room for the 99 tracks a CD can have and the lead-out. libdiscid wants the lead-out at index
    // 0 and the track starts from index 1, while the table keeps the lead-out at its end.
    int offsets[100] = {};
    offsets[0] = toc[n].FrameOffset();
    for (int i = 0; i < n; ++i)
        offsets[i + 1] = toc[i].FrameOffset();
    DiscId *disc = discid_new();
    EXPECT_TRUE(discid_put(disc, 1, n, offsets));
    // The string belongs to the disc handle, so it has to be converted before discid_free().
    const quint32 id = QString::fromLatin1(discid_get_freedb_id(disc)).toUInt(nullptr, 16);
    discid_free(disc);
    return id;
}

CCdToc NinetyNineTracks()
{
    QVector<qint32> frames;
    // The steps differ slightly so that the frame parts vary, yet the smallest is 2437 - 78 = 2359
    // frames, so the positions keep rising.
    for (int i = 0; i < 99; ++i)
        frames.append(150 + i * 2437 + (i % 7) * 13);
    frames.append(frames.last() + 3000);
    return TocFromFrames(frames);
}

TEST(CdToc, ExampleDiscGivesItsKnownIdentifier)
{
    const CCdToc toc = {{0, 2, 0}, {3, 40, 37}, {7, 10, 12}, {10, 30, 0}};
    // Traced by hand: the starts at 2, 220 and 430 seconds have digit sums 2, 4 and 7, together 13
    // or 0x0d. The playing time is 630 - 2 = 628 seconds or 0x0274, and there are 3 tracks.
    EXPECT_EQ(CalcDiscId(toc), 0x0d027403u);
    EXPECT_EQ(CalcDiscId(toc), 218264579u);
}

TEST(CdToc, IdentifierAgreesWithLibdiscid)
{
    const struct
    {
        const char *name;
        CCdToc toc;
    } cases[] = {
        {"example disc", {{0, 2, 0}, {3, 40, 37}, {7, 10, 12}, {10, 30, 0}}},
        {"100 seconds, digit sum 1", {{0, 2, 0}, {1, 40, 74}, {3, 0, 0}}},
        {"mixed mode, data track first", {{0, 2, 0}, {5, 2, 0}, {8, 2, 0}, {12, 2, 0}}},
        {"first track at 01:00:00", {{1, 0, 0}, {4, 0, 20}, {4, 28, 50}}},
        {"single track", {{0, 2, 0}, {74, 33, 12}}},
        {"digit sum beyond 255", NinetyNineTracks()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CalcDiscId(c.toc), OracleId(c.toc));
    }
}

TEST(CdToc, FirstTrackStartEntersPlayingTimeInWholeSeconds)
{
    const CCdToc toc = {{1, 0, 0}, {4, 0, 20}, {4, 28, 50}};
    // Bits 8 to 23 hold the playing time. The first track's own start is subtracted, not a fixed 2
    // seconds, and the 50 frames of the lead-out do not count.
    EXPECT_EQ((CalcDiscId(toc) >> 8) & 0xffff, 268u - 60u);
}

TEST(CdToc, ReadsImagesWithAbsolutePositions)
{
    QTemporaryDir dir;
    const struct
    {
        const char *image;
        CCdToc toc;
    } cases[] = {
        {"example.cue", {{0, 2, 0}, {3, 40, 37}, {7, 10, 12}, {10, 30, 0}}},
        {"mixed_mode.cue", {{0, 2, 0}, {5, 2, 0}, {8, 2, 0}, {12, 2, 0}}},
        {"late_start.cue", {{1, 0, 0}, {4, 0, 20}, {4, 28, 50}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.image);
        const QString path = TestSupport::MakeDiscImage(dir, QLatin1String(c.image));
        ASSERT_FALSE(path.isEmpty());
        // Starts with a wrong entry, so the test fails if ReadToc adds to the table instead of
        // replacing it.
        CCdToc toc = {{9, 9, 9}};
        ASSERT_TRUE(ReadToc(path, toc));
        EXPECT_EQ(toc, c.toc);
    }
}

TEST(CdToc, ReadDiscGivesTheIdentifierOfAnImage)
{
    QTemporaryDir dir;
    TestSupport::CRecordingSink sink;
    quint32 id = 0;
    CCdToc toc;
    ASSERT_TRUE(ReadDisc(TestSupport::MakeDiscImage(dir, QStringLiteral("example.cue")), id, toc, sink));
    EXPECT_EQ(id, 0x0d027403u);
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST(CdToc, UnreadableDiscsReportTheDriveAndLeaveTheTableEmpty)
{
    QTemporaryDir dir;
    const QString dataOnly = TestSupport::MakeDiscImage(dir, QStringLiteral("data_only.cue"));
    const QString notAnImage = dir.filePath(QStringLiteral("notes.txt"));
    TestSupport::WriteFile(notAnImage, "just text\n");
    for (const QString &drive : {dataOnly, notAnImage, dir.filePath(QStringLiteral("missing.cue")),
                                 QStringLiteral("/dev/no-such-cd-drive"), QString()}) {
        SCOPED_TRACE(drive.toStdString());
        TestSupport::CRecordingSink sink;
        // Both outputs start with recognisable values, because a failure treats them differently:
        // the table is emptied, while the identifier keeps its old value.
        quint32 id = 12345;
        CCdToc toc = {{0, 2, 0}};
        EXPECT_FALSE(ReadDisc(drive, id, toc, sink));
        EXPECT_TRUE(toc.isEmpty());
        EXPECT_EQ(id, 12345u);
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages.first(),
                  QStringLiteral("Unable to get the track information, please make sure that there is a "
                                 "CD in drive %1 and then try again.").arg(drive));
    }
}

} // namespace
