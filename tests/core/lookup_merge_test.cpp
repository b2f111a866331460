/*
 * Merges lookup values in a temporary catalog and compares the artist and songwriter ids of tracks
 * and their posts before and after. The helper fills the catalog through the record and lookup
 * functions, writes tracks with plain SQL and reads the result back as text rows, so a whole state
 * compares in one step. One test follows successful merges, first in a list that posts and tracks
 * share, then in one for tracks. The other makes the database refuse a delete and expects the
 * earlier state.
 */
#include "TempCatalog.h"

#include "storage/Database.h"
#include "storage/LookupMerge.h"
#include "storage/Lookups.h"
#include "storage/MusicRecord.h"

#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

// A catalog to merge in, with tracks written as the catalog stores them.
struct Catalog
{
    CTempCatalog catalog;

    qint32 Id(const LookupTable &table, const char *name)
    {
        return FindOrCreateLookup(catalog.db(), table, QLatin1String(name)).Value();
    }

    // An id of -1 makes SaveItem create the post. The artist goes in by name, so its lookup row
    // comes into being here and a later Id() call finds that same row.
    qint32 AddPost(const char *artist)
    {
        MusicItem item;
        item.artistName = QLatin1String(artist);
        item.title = QStringLiteral("Title");
        CMusicRecord record;
        return record.SaveItem(catalog.db(), item, -1);
    }

    // Takes ids that exist already; -1 stands for no value, as the second test passes for the
    // songwriter.
    void AddTrack(qint32 musicId, qint32 artist, qint32 songwriter)
    {
        CStatement insert = catalog.db()->Prepare(QStringLiteral(
            "INSERT INTO tracks (title, artist_id, songwriter_id, music_id) VALUES ('Song', ?, ?, ?)"));
        insert.BindInt(1, artist);
        insert.BindInt(2, songwriter);
        insert.BindInt(3, musicId);
        EXPECT_TRUE(insert.Execute());
    }

    // "post artist|track artist|track songwriter" for every track, in order.
    QStringList State()
    {
        // The inner join leaves out a track without a post, and the fixed order lets the tests
        // compare rows by position.
        CStatement read = catalog.db()->Prepare(QStringLiteral(
            "SELECT music.artist_id, tracks.artist_id, tracks.songwriter_id FROM tracks JOIN music USING (music_id) "
            "ORDER BY track_id"));
        QStringList rows;
        while (read.Next())
            rows << QStringLiteral("%1|%2|%3").arg(read.ColumnInt(0)).arg(read.ColumnInt(1)).arg(read.ColumnInt(2));
        return rows;
    }
};

} // namespace

TEST(MergeLookups, MovesPostsAndTracksAndRemovesTheOldValues)
{
    Catalog c;
    const qint32 kestrelPost = c.AddPost("Kestrel");
    const qint32 otherPost = c.AddPost("Moss Garden");
    const qint32 kestrel = c.Id(Lookups::Artists, "Kestrel");
    const qint32 avenue = c.Id(Lookups::Artists, "Kestrel Avenue");
    const qint32 moss = c.Id(Lookups::Artists, "Moss Garden");
    const qint32 writer = c.Id(Lookups::Songwriters, "Writer");
    const qint32 otherWriter = c.Id(Lookups::Songwriters, "Other Writer");
    c.AddTrack(kestrelPost, kestrel, writer);
    c.AddTrack(otherPost, kestrel, otherWriter);

    // The second post is found through its track alone: its own artist is Moss Garden, but the
    // track on it carries kestrel.
    EXPECT_EQ(PostsUsingLookups(c.catalog.db(), Lookups::Artists, {kestrel}).Value(),
              QVector<qint32>({kestrelPost, otherPost}));
    // The name matches without case and the row with the last id is left out, so avenue's own name
    // gives -1 in the next check.
    EXPECT_EQ(FindOtherLookup(c.catalog.db(), Lookups::Artists, QStringLiteral("kestrel avenue"), kestrel).Value(),
              avenue);
    EXPECT_EQ(FindOtherLookup(c.catalog.db(), Lookups::Artists, QStringLiteral("Kestrel Avenue"), avenue).Value(), -1);

    ASSERT_TRUE(MergeLookups(c.catalog.db(), Lookups::Artists, {kestrel}, avenue).IsOk());
    // One arg call fills both %1 places. The second post keeps moss as its own artist while its
    // track moves from kestrel to avenue.
    EXPECT_EQ(c.State(), QStringList({QStringLiteral("%1|%1|%2").arg(avenue).arg(writer),
                                      QStringLiteral("%1|%2|%3").arg(moss).arg(avenue).arg(otherWriter)}));
    EXPECT_TRUE(GetLookupName(c.catalog.db(), Lookups::Artists, kestrel).isEmpty());

    // A list only tracks carry.
    ASSERT_TRUE(MergeLookups(c.catalog.db(), Lookups::Songwriters, {otherWriter}, writer).IsOk());
    EXPECT_EQ(c.State().last(), QStringLiteral("%1|%2|%3").arg(moss).arg(avenue).arg(writer));
}

TEST(MergeLookups, ARefusedMergeChangesNothing)
{
    Catalog c;
    const qint32 post = c.AddPost("Kestrel");
    const qint32 kestrel = c.Id(Lookups::Artists, "Kestrel");
    const qint32 avenue = c.Id(Lookups::Artists, "Kestrel Avenue");
    c.AddTrack(post, kestrel, -1);
    // ABORT undoes the failing statement but leaves the transaction open, so references moved
    // earlier in it return to their old values only if the merge rolls back.
    ASSERT_TRUE(c.catalog.db()->Execute(QStringLiteral(
        "CREATE TRIGGER refuse BEFORE DELETE ON music_artists BEGIN SELECT RAISE(ABORT, 'refused'); END")));
    const QStringList before = c.State();

    const CResult<bool> merged = MergeLookups(c.catalog.db(), Lookups::Artists, {kestrel}, avenue);
    EXPECT_FALSE(merged.IsOk());
    EXPECT_TRUE(merged.Error().contains(QStringLiteral("refused"))) << qPrintable(merged.Error());
    EXPECT_EQ(c.State(), before);
    EXPECT_EQ(GetLookupName(c.catalog.db(), Lookups::Artists, kestrel), QStringLiteral("Kestrel"));
}
