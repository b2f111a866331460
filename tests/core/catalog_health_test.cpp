// A catalog damaged anywhere takes no writes once the check of every page has run, even where
// opening and reading never met the damage; a sound catalog passes.
#include "TempCatalog.h"
#include "TestSupport.h"

#include "storage/CatalogHealth.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"

#include <QFile>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;
using TestSupport::FileHash;

namespace {

// Checks that one damaged page, in a table in use or not, is found before the first write and then
// blocks saving and deleting. The test fills a catalog, notes the page numbers to damage and keeps
// a sound copy; each case restores that copy, damages one page, reopens the catalog, runs the
// check and tries to write. Hashes taken before opening and after closing show whether the file
// changed.
qint64 Number(CDatabase &db, const QString &sql)
{
    CStatement stmt = db.Prepare(sql);
    // -1 marks a query with no row, such as one for a table name that does not exist, and the page
    // check in the loop then stops the test.
    return stmt.Next() ? stmt.ColumnInt(0) : -1;
}

// Enough items and tracks that the tables and their indexes span many pages.
void Fill(CDatabase &db)
{
    const CMusicRecord record;
    CTransaction transaction(db);
    for (int i = 0; i < 150; ++i) {
        MusicItem item;
        item.artistName = QStringLiteral("Artist %1").arg(i % 20);
        item.title = QStringLiteral("A title long enough to fill pages, number %1").arg(i);
        CTrackArray tracks(6);
        for (int t = 0; t < tracks.size(); ++t)
            tracks[t].title = QStringLiteral("Track %1 of item %2 with some words in its name").arg(t).arg(i);
        ASSERT_NE(record.SaveItemWithTracks(&db, item, -1, tracks), -1);
    }
    ASSERT_TRUE(transaction.Commit());
}

} // namespace

TEST(CatalogHealth, DamageAnywhereStopsEveryWriteAndLeavesTheFileAsItWas)
{
    CTempCatalog catalog;
    ASSERT_TRUE(catalog.IsOpen());
    Fill(*catalog.db());
    CDatabase &db = *catalog.db();
    const qint64 pageSize = Number(db, QStringLiteral("PRAGMA page_size"));
    const auto root = [&db](const char *name) {
        return Number(db, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(QLatin1String(name)));
    };
    const struct
    {
        const char *where;
        qint64 page;
    } cases[] = {
        {"the music table, which a save writes", root("music")},
        {"the tracks table's root", root("tracks")},
        {"a lookup table nobody reads here", root("music_orchestras")},
        {"the last page of the file", Number(db, QStringLiteral("PRAGMA page_count"))},
    };
    QString message;
    ASSERT_TRUE(CatalogHealth::SoundBeforeWriting(db, &message)) << qPrintable(message);
    // The page numbers were read before this point and stay good for the copies, which are byte
    // for byte the same file. Closing first leaves this connection off the file while it is
    // copied.
    catalog.Close();
    const QString sound = catalog.filePath(QStringLiteral("sound.muf"));
    ASSERT_TRUE(QFile::copy(catalog.path(), sound));

    const CMusicRecord record;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        // Page 1 holds SQLite's file header and the start of its schema, so damage there could
        // already stop the opening, which this test needs to succeed.
        ASSERT_GT(c.page, 1);
        // QFile::copy does not overwrite, so the file of the previous case has to go first.
        QFile::remove(catalog.path());
        ASSERT_TRUE(QFile::copy(sound, catalog.path()));
        TestSupport::DamagePage(catalog.path(), c.page, pageSize, 4);
        // Taken before reopening, so that a write made merely by opening would show as well.
        const QByteArray damaged = FileHash(catalog.path());
        ASSERT_TRUE(catalog.Reopen()) << qPrintable(catalog.sink().messages.join(QLatin1Char('\n')));

        message.clear();
        EXPECT_FALSE(CatalogHealth::SoundBeforeWriting(*catalog.db(), &message));
        EXPECT_TRUE(message.startsWith(QStringLiteral("The catalog %1 is damaged (").arg(catalog.path())))
            << qPrintable(message);
        EXPECT_TRUE(message.contains(QStringLiteral("restore it from a backup"))) << qPrintable(message);
        EXPECT_TRUE(catalog.db()->IsReadOnly());
        MusicItem item;
        item.artistName = QStringLiteral("New");
        item.title = QStringLiteral("Post");
        EXPECT_EQ(record.SaveItem(catalog.db(), item, -1), -1);
        EXPECT_FALSE(record.DeleteItem(catalog.db(), 1, true));
        catalog.Close();
        EXPECT_EQ(FileHash(catalog.path()), damaged) << "the damaged file was written";
    }
}
