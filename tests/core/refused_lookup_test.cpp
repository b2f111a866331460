// A list value the catalog refuses to store fails the save of the post or track that needs it:
// the failure is never taken for "no value", nothing half-saved stays, and the engine's
// message is reported. Existing values and empty fields are no reason to fail.
#include "TempCatalog.h"

#include "storage/LookupCache.h"
#include "storage/Lookups.h"
#include "storage/MusicRecord.h"
#include "storage/TrackRecord.h"

#include <functional>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;

namespace {

qint64 Count(CDatabase &db, const QString &sql)
{
    CStatement stmt = db.Prepare(sql);
    return stmt.Next() ? stmt.ColumnInt(0) : -1;
}

} // namespace

TEST(RefusedLookup, ASaveThatNeedsARefusedValueFailsWholeAndSaysWhy)
{
    CTempCatalog catalog;
    ASSERT_TRUE(catalog.IsOpen());
    CDatabase &db = *catalog.db();
    ASSERT_NE(SaveLookupName(&db, Lookups::Labels, -1, QStringLiteral("Known Label")), -1);
    ASSERT_TRUE(db.Execute(QStringLiteral(
        "CREATE TRIGGER no_new_labels BEFORE INSERT ON music_labels BEGIN SELECT RAISE(ABORT, 'labels are closed'); END;"
        "CREATE TRIGGER no_new_songwriters BEFORE INSERT ON track_songwriters BEGIN "
        "SELECT RAISE(ABORT, 'songwriters are closed'); END")));

    const CResult<qint32> refused = FindOrCreateLookup(&db, Lookups::Labels, QStringLiteral("New Label"));
    EXPECT_FALSE(refused.IsOk());
    EXPECT_TRUE(refused.Error().contains(QStringLiteral("labels are closed"))) << qPrintable(refused.Error());
    const CResult<qint32> none = FindOrCreateLookup(&db, Lookups::Labels, QString());
    EXPECT_TRUE(none.IsOk());
    EXPECT_EQ(none.Value(), -1);

    const CMusicRecord record;
    const CTrackRecord tracks;
    MusicItem item;
    item.artistName = QStringLiteral("Amber Coast");
    item.title = QStringLiteral("Tide");
    const auto withLabel = [item](const char *label) {
        MusicItem labelled = item;
        labelled.labelName = QString::fromUtf8(label);
        return labelled;
    };
    const struct
    {
        const char *what;
        std::function<qint32()> save;
        bool saved;
        const char *message;
    } cases[] = {
        {"a new label", [&] { return record.SaveItem(&db, withLabel("New Label"), -1); }, false, "labels are closed"},
        {"a new label through the import's cache", [&] {
             CTransaction transaction(db);
             CLookupCache cache;
             const qint32 id = record.SaveItem(&db, withLabel("Another Label"), -1, cache);
             return id != -1 && transaction.Commit() ? id : -1;
         }, false, "labels are closed"},
        {"a track's new songwriter", [&] {
             CTrackArray songs(1);
             songs[0].title = QStringLiteral("Song");
             songs[0].songwriterName = QStringLiteral("New Writer");
             MusicItem plain = item;
             return record.SaveItemWithTracks(&db, plain, -1, songs);
         }, false, "songwriters are closed"},
        {"the label that exists", [&] { return record.SaveItem(&db, withLabel("known label"), -1); }, true, nullptr},
        {"no label", [&] { return record.SaveItem(&db, item, -1); }, true, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        catalog.sink().messages.clear();
        const qint64 itemsBefore = Count(db, QStringLiteral("SELECT COUNT(*) FROM music"));
        const qint64 tracksBefore = Count(db, QStringLiteral("SELECT COUNT(*) FROM tracks"));
        const qint32 id = c.save();
        EXPECT_EQ(id != -1, c.saved);
        EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM music")), itemsBefore + (c.saved ? 1 : 0));
        EXPECT_EQ(Count(db, QStringLiteral("SELECT COUNT(*) FROM tracks")), tracksBefore);
        if (c.message) {
            ASSERT_EQ(catalog.sink().messages.size(), 1) << qPrintable(catalog.sink().messages.join(QLatin1Char('\n')));
            EXPECT_TRUE(catalog.sink().messages.first().contains(QLatin1String(c.message)))
                << qPrintable(catalog.sink().messages.first());
        } else {
            EXPECT_TRUE(catalog.sink().messages.isEmpty()) << qPrintable(catalog.sink().messages.join(QLatin1Char('\n')));
        }
        EXPECT_FALSE(db.InTransaction());
    }
}
