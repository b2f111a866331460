/*
 * Saves posts to a temporary catalog through CMusicRecord and checks what comes back from a load,
 * from the counts and from direct SQL. The direct queries see what a load hides, such as stored
 * defaults and rows left over after a failure. An id of -1 asks for a new post, and a returned -1
 * reports failure. A load separates two cases: an error, and a successful result holding false
 * when no row has the id. Posts can go to the recycle bin and come back, or be removed for good
 * together with their tracks.
 */
#include "TempCatalog.h"

#include "storage/CatalogDate.h"
#include "storage/DecimalText.h"
#include "storage/Lookups.h"
#include "storage/MusicRecord.h"
#include "storage/TrackRecord.h"

#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

// Gives -1 when the statement yields no row, so a query that fails to deliver is not mistaken for
// a count of 0.
qint64 Count(CDatabase *db, const QString &sql)
{
    CStatement stmt = db->Prepare(sql);
    return stmt.Next() ? stmt.ColumnInt(0) : -1;
}

TrackItem Track(int number, const QString &title)
{
    TrackItem track;
    track.trackNumber = number;
    track.title = title;
    return track;
}

} // namespace

TEST(MusicRecord, NewItemWithOnlyATitleRoundTrips)
{
    CTempCatalog catalog;
    CDatabase *db = catalog.db();
    CMusicRecord record;
    MusicItem item;
    item.title = QStringLiteral("Only a title");
    // Stored dates keep whole seconds.
    item.purchaseDate = item.loanDate = item.returnDate = QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9));
    const qint32 id = record.AddItem(db, item);
    ASSERT_NE(id, -1);
    // Looks at the columns themselves: unset lookups are stored as -1 and the other unset fields
    // as fixed defaults, not as NULL.
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM music WHERE artist_id = -1 AND type_id = -1 AND "
                                       "orchestra_id = -1 AND year = 1900 AND grade = 1 AND incollection = 1 AND "
                                       "ad = 0 AND freedbid = '0000000000' AND deleted = 0")),
              1);

    MusicItem loaded;
    loaded.title = QStringLiteral("overwritten");
    ASSERT_TRUE(record.LoadItem(db, id, loaded).Value());
    // The item goes in with empty money texts but comes back with "0.00", so the expected copy
    // needs these two changes before the comparison.
    MusicItem expected = item;
    expected.value = expected.purchasePrice = QStringLiteral("0.00");
    EXPECT_TRUE(loaded == expected);
    EXPECT_TRUE(CatalogDate::IsZero(loaded.recordingDate));
    const CResult<bool> none = record.LoadItem(db, id + 1, loaded);
    EXPECT_TRUE(none.IsOk()) << qPrintable(none.Error());
    EXPECT_FALSE(none.Value());
    EXPECT_EQ(loaded.title, item.title) << "a load that finds no row leaves the item alone";
}

TEST(MusicRecord, ValueTextsReadWithEitherDecimalMark)
{
    // When both marks occur, the last one is the decimal mark: "1.234,50" and "1,234.50" both give
    // 1234.5. A mark that repeats only groups digits, so "1.234.567" is 1234567. Text after the
    // number is ignored, and text without a number counts as 0.
    const struct
    {
        const char *text;
        double value;
    } cases[] = {
        {"12,50", 12.5},     {"12.5", 12.5},        {"1.234,50", 1234.5},   {"1,234.50", 1234.5},
        {"1.234.567", 1234567}, {"  7 EUR", 7},     {"", 0},                {"abc", 0},
        {"-3,25", -3.25},    {"12,", 12},           {",5", 0.5},
    };
    for (const auto &c : cases)
        EXPECT_DOUBLE_EQ(ParseDecimalText(QString::fromUtf8(c.text)), c.value) << c.text;

    CTempCatalog catalog;
    CMusicRecord record;
    MusicItem item;
    item.title = QStringLiteral("t");
    item.value = QStringLiteral("12,50");
    item.purchasePrice = QString();
    const qint32 id = record.AddItem(catalog.db(), item);
    MusicItem loaded;
    ASSERT_TRUE(record.LoadItem(catalog.db(), id, loaded).Value());
    // The value is stored as a number, so the comma typed by the user returns as a point with two
    // decimals.
    EXPECT_EQ(loaded.value, QStringLiteral("12.50"));
    EXPECT_EQ(loaded.purchasePrice, QStringLiteral("0.00"));
}

TEST(MusicRecord, DeleteRestoreAndCount)
{
    CTempCatalog catalog;
    CDatabase *db = catalog.db();
    CMusicRecord record;
    MusicItem item;
    item.title = QStringLiteral("t");
    const qint32 first = record.AddItem(db, item);
    const qint32 second = record.AddItem(db, item);
    EXPECT_EQ(record.CountItems(db, false), 2);
    EXPECT_EQ(record.CountItems(db, true), 0);

    // False moves the post to the recycle bin: it leaves the active count, enters the deleted one
    // and can be restored. True, used further down, removes the row.
    ASSERT_TRUE(record.DeleteItem(db, first, false));
    EXPECT_EQ(record.CountItems(db, false), 1);
    EXPECT_EQ(record.CountItems(db, true), 1);
    MusicItem loaded;
    EXPECT_TRUE(record.LoadItem(db, first, loaded).Value()) << "items in the recycle bin still load";
    ASSERT_TRUE(record.RestoreItem(db, first));
    EXPECT_EQ(record.CountItems(db, false), 2);
    EXPECT_EQ(record.CountItems(db, true), 0);

    EXPECT_FALSE(record.RestoreItem(db, 999));
    EXPECT_FALSE(record.DeleteItem(db, 999, false));
    EXPECT_EQ(record.CountItems(nullptr, false), -1);

    // Removed for good: the row and its tracks go, the id is never handed out again.
    CTrackArray tracks{Track(1, QStringLiteral("a"))};
    ASSERT_EQ(record.SaveItemWithTracks(db, item, second, tracks), second);
    ASSERT_TRUE(record.DeleteItem(db, second, true));
    const CResult<bool> removed = record.LoadItem(db, second, loaded);
    EXPECT_TRUE(removed.IsOk() && !removed.Value());
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM tracks")), 0);
    EXPECT_EQ(record.SaveItem(db, item, second), -1) << "saving an item removed for good fails";
    // The removed post had the highest id. A plain SQLite rowid would be the highest remaining id
    // plus one and would hand the same number out again.
    EXPECT_GT(record.AddItem(db, item), second);
}

TEST(MusicRecord, ItemAndTracksAreSavedAllOrNothing)
{
    CTempCatalog catalog;
    CDatabase *db = catalog.db();
    CMusicRecord record;
    MusicItem item;
    item.title = QStringLiteral("Album");
    item.artistName = QStringLiteral("New Artist");
    CTrackArray tracks{Track(1, QStringLiteral("One")), Track(2, QStringLiteral("Two"))};
    tracks[1].songwriterName = QStringLiteral("New Writer");
    tracks[1].trackId = 12345; // a track that does not exist: its save fails
    // A copy from before the save, to show that a failed save leaves no ids in the caller's
    // tracks. With such ids a second attempt would try to update rows that were rolled back.
    const CTrackArray before = tracks;

    EXPECT_EQ(record.SaveItemWithTracks(db, item, -1, tracks), -1);
    EXPECT_TRUE(tracks == before);
    EXPECT_EQ(record.CountItems(db, false), 0);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM tracks")), 0);
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM music_artists")), 0) << "no lookup value is left behind";
    EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM track_songwriters")), 0);
    // A transaction left open here would swallow the saves that follow on the same connection.
    EXPECT_FALSE(db->InTransaction());

    tracks[1].trackId = -1;
    const qint32 id = record.SaveItemWithTracks(db, item, -1, tracks);
    ASSERT_NE(id, -1);
    // A successful save writes the new ids back into the caller's array, and the next save needs
    // them to update rows instead of adding some.
    for (const TrackItem &track : tracks) {
        EXPECT_EQ(track.musicId, id);
        EXPECT_NE(track.trackId, -1);
    }
    // Saving again rewrites the same rows.
    tracks[0].title = QStringLiteral("One (edit)");
    ASSERT_EQ(record.SaveItemWithTracks(db, item, id, tracks), id);
    CTrackArray stored;
    ASSERT_TRUE(CTrackRecord().GetTracks(db, id, stored));
    // Still two rows after the second save, so the tracks were updated and not added again.
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0].title, QStringLiteral("One (edit)"));
    EXPECT_EQ(stored[1].songwriterName, QStringLiteral("New Writer"));
}
