/*
 * Fills a catalog with predictable items and reduces a whole catalog to one hash, so that tests
 * can compare its contents before and after an operation.
 */
#include "CatalogRows.h"

#include "storage/Database.h"
#include "storage/MusicRecord.h"

#include <QCryptographicHash>
#include <QStringList>

namespace TestSupport {

bool AddItems(CDatabase &db, int count, int tracksPerItem)
{
    const CMusicRecord record;
    CTransaction transaction(db);
    // Item 98 becomes "Artist 1" (98 % 97), "Title 98", 1978 (1950 + 28): artists and years
    // repeat, titles do not.
    for (int i = 1; i <= count; ++i) {
        MusicItem item;
        item.artistName = QStringLiteral("Artist %1").arg(i % 97);
        item.title = QStringLiteral("Title %1").arg(i);
        item.year = 1950 + i % 70;
        CTrackArray tracks(tracksPerItem);
        for (int t = 0; t < tracksPerItem; ++t) {
            tracks[t].trackNumber = t + 1;
            tracks[t].title = QStringLiteral("Track %1 of %2").arg(t + 1).arg(i);
        }
        if (record.SaveItemWithTracks(&db, item, -1, tracks) == -1)
            return false;
    }
    return transaction.Commit();
}

QByteArray RowsDigest(CDatabase &db)
{
    QStringList tables;
    CStatement names = db.Prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
    while (names.Next())
        tables.append(names.ColumnText(0));
    // Next() also returns false on an error, so Failed() tells a broken query from the end of the
    // rows.
    if (names.Failed() || tables.isEmpty())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &table : std::as_const(tables)) {
        CStatement rows = db.Prepare(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table));
        hash.addData(table.toUtf8());
        while (rows.Next()) {
            // The separators keep cell and row borders in the hash: "ab", "c" and "a", "bc" give
            // different digests.
            for (int column = 0; column < rows.ColumnCount(); ++column)
                hash.addData(rows.ColumnText(column).toUtf8().append('\x1f'));
            hash.addData("\x1e");
        }
        if (rows.Failed() || !rows.IsValid())
            return {};
    }
    return hash.result();
}

} // namespace TestSupport
