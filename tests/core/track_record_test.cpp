/*
 * Checks how tracks are shown as list rows, and how they are saved, listed, read back and deleted
 * in a temporary catalog. The first test needs no database and feeds plain values to the text
 * helpers. The second saves a post for its id, stores two tracks under it in reverse order, and
 * follows those rows through listing, comparison and deletion.
 */
#include "TempCatalog.h"

#include "storage/Lookups.h"
#include "storage/MusicRecord.h"
#include "storage/TrackRecord.h"

#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

TEST(TrackRecord, TrackListTexts)
{
    // Numbers are padded to two digits, so 1 gives "01" while 123 keeps its three. The length is
    // added in brackets just when it is not empty.
    const struct
    {
        int number;
        const char *title;
        const char *length;
        const char *numberText;
        const char *text;
    } cases[] = {
        {1, "Intro", "", "01", "Intro"},
        {1, "Intro", "1:05", "01", "Intro - (1:05)"},
        {12, "x", "", "12", "x"},
        {123, "x", "", "123", "x"},
    };
    for (const auto &c : cases) {
        TrackItem track;
        track.trackNumber = c.number;
        track.title = QLatin1String(c.title);
        track.length = QLatin1String(c.length);
        EXPECT_EQ(CTrackRecord::NumberText(track.trackNumber), QLatin1String(c.numberText));
        EXPECT_EQ(CTrackRecord::TitleText(track), QLatin1String(c.text));
    }
}

TEST(TrackRecord, SaveReadInOrderAndDelete)
{
    CTempCatalog catalog;
    CDatabase *db = catalog.db();
    MusicItem item;
    item.title = QStringLiteral("t");
    const qint32 musicId = CMusicRecord().AddItem(db, item);
    const CTrackRecord tracks;

    QVector<TrackListRow> rows;
    EXPECT_TRUE(tracks.FillTrackList(db, musicId, rows));
    EXPECT_TRUE(rows.isEmpty());

    TrackItem second;
    second.musicId = musicId;
    second.trackNumber = 2;
    second.title = QStringLiteral("Second");
    second.length = QStringLiteral("3:00");
    second.songwriterName = QStringLiteral("Wren Ashdown");
    second.lyrics = QString(20000, QLatin1Char('l'));
    const qint32 secondId = tracks.SaveTrack(db, second, -1);
    // Saved after number 2 but expected in front of it, so the row order must come from the track
    // number and not from the insert.
    TrackItem first = second;
    first.trackNumber = 1;
    first.title = QStringLiteral("First");
    first.length.clear();
    const qint32 firstId = tracks.SaveTrack(db, first, -1);
    ASSERT_NE(secondId, -1);
    ASSERT_NE(firstId, -1);
    // No saved track has the id 999, so this has to fail with -1 and not insert a third row.
    EXPECT_EQ(tracks.SaveTrack(db, first, 999), -1);

    ASSERT_TRUE(tracks.FillTrackList(db, musicId, rows));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].number, QStringLiteral("01"));
    EXPECT_EQ(rows[0].text, QStringLiteral("First"));
    EXPECT_EQ(rows[1].text, QStringLiteral("Second - (3:00)"));
    second.trackId = secondId;
    EXPECT_TRUE(rows[1].track == second);
    EXPECT_NE(FindOrCreateLookup(db, Lookups::Songwriters, QStringLiteral("wren ashdown")).Value(), -1);

    EXPECT_TRUE(tracks.DeleteTrack(db, firstId));
    // The row is already gone, and a delete that finds nothing must report failure.
    EXPECT_FALSE(tracks.DeleteTrack(db, firstId));
    CTrackArray left;
    ASSERT_TRUE(tracks.GetTracks(db, musicId, left));
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].trackId, secondId);
}
