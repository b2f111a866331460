/*
 * Reads, lists, saves and deletes rows of the music table, translating between the names in a
 * MusicItem and the ids in the row. Both SaveItem overloads, and through them adding and updating,
 * end in SaveItemWith, which resolves the lookup ids first and then writes the row. Without a
 * cache it opens its own transaction; with one it works inside the caller's. SaveItemWithTracks
 * puts an outer transaction around the item and its tracks. The object holds only the base query,
 * and the database comes in with each call.
 */
#include "storage/MusicRecord.h"

#include "storage/CatalogDate.h"
#include "storage/DecimalText.h"
#include "storage/ItemRowReader.h"
#include "storage/LookupCache.h"
#include "storage/Lookups.h"
#include "storage/RowWriter.h"
#include "storage/TrackRecord.h"

#include <iterator>
#include <optional>

namespace {

QVariant Date(const QDateTime &value)
{
    return CatalogDate::ToStorage(value);
}

// currentId: the value the stored row refers to now, kept while it has the name (-1 for a new row).
CResult<qint32> Id(CDatabase *db, CLookupCache *cache, const LookupTable &table, const QString &name,
                   qint32 currentId)
{
    // A value already referred to is tested against the table and does not go through the cache.
    // The cache serves new rows and columns that held no value.
    if (currentId != -1)
        return FindOrKeepLookup(db, table, name, currentId);
    return cache ? cache->FindOrCreate(db, table, name) : FindOrCreateLookup(db, table, name);
}

CResult<bool> NoCatalog()
{
    return CResult<bool>::Failure(QStringLiteral("No catalog is open."));
}

} // namespace

// The full query is the one LoadItem needs, and the one lists fall back to when no reduced query
// can be made.
CMusicRecord::CMusicRecord()
    : m_strBaseQuery(ItemColumns::SelectAll())
{
}

CResult<bool> CMusicRecord::LoadItem(CDatabase *db, qint32 id, MusicItem &item) const
{
    if (!db)
        return NoCatalog();
    CStatement stmt = db->Prepare(m_strBaseQuery + QStringLiteral(" WHERE music.music_id = ?"));
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return CResult<bool>::Failure(db->ErrorText());
    }
    // The reader is checked before a row is read, so a query lacking a column fails as a whole and
    // item is not touched.
    const CItemRowReader reader(stmt);
    if (!reader.IsValid()) {
        const QString message = QStringLiteral("The item query lacks a column of the post.");
        CALYX_REPORT_DAO_ERROR(message);
        return CResult<bool>::Failure(message);
    }
    // Nothing has been bound to the ? yet; the id goes along to ReadItemById. Only Failed leaves
    // the switch, so the return below it is always a failure.
    switch (ReadItemById(stmt, reader, id, item)) {
    case ItemById::Found: return true;
    case ItemById::Gone: return false;
    case ItemById::Failed: break;
    }
    return CResult<bool>::Failure(db->ErrorText());
}

CResult<bool> CMusicRecord::LoadItemWithTracks(CDatabase *db, qint32 id, MusicItem &item, CTrackArray &tracks) const
{
    const CResult<bool> loaded = LoadItem(db, id, item);
    // The order of the tests matters: tracks are read only after the item was found. A failure or
    // a missing item is passed on as LoadItem gave it.
    if (!loaded.IsOk() || !loaded.Value() || CTrackRecord().GetTracks(db, id, tracks))
        return loaded;
    // By now item is already filled, so a caller must go by the result and not by the contents of
    // item.
    return CResult<bool>::Failure(db->ErrorText());
}

QString CMusicRecord::GetListQuery(const QStringList &resultColumns, const QString &order,
                                   const ItemFilter &filter) const
{
    QStringList needed = resultColumns;
    QString orderSql;
    // OrderToSql gets the needed list as well, so that columns used only for sorting can be added
    // to it. An order it cannot translate means the full query.
    if (!ItemColumns::OrderToSql(order, &orderSql, &needed))
        return m_strBaseQuery;
    needed << filter.Columns();
    // Filter columns were added too: a column that is filtered on but not shown must still be in
    // the reduced query.
    const QString reduced = ItemColumns::SelectFor(needed);
    return reduced.isEmpty() ? m_strBaseQuery : reduced;
}

bool CMusicRecord::FillItemList(CDatabase *db, IRowSink &sink, const QString &order, bool recycle,
                                const ItemFilter &filter, const QStringList &resultColumns) const
{
    // GetListQuery must get the same order, filter and result columns as the fill, or the reduced
    // query could lack a column that the fill then uses.
    return FillRecordList(db, sink, GetListQuery(resultColumns, order, filter), QStringLiteral("music_id"), order,
                          recycle, filter, resultColumns);
}

bool CMusicRecord::DeleteItem(CDatabase *db, qint32 id, bool permanent) const
{
    const QString music = QStringLiteral("music");
    const QString idColumn = QStringLiteral("music_id");
    if (!permanent)
        return SetRecordDeleted(db, id, music, idColumn, QStringLiteral("deleted"), false);
    // The transaction below dereferences db, so null has to be ruled out first.
    if (!db)
        return false;
    // An item removed for good takes its tracks with it: nothing could ever read them again.
    CTransaction transaction(*db);
    CStatement tracks = db->Prepare(QStringLiteral("DELETE FROM tracks WHERE music_id = ?"));
    tracks.BindInt(1, id);
    // IsActive() comes first, and || stops there, so the tracks are never deleted without a
    // transaction around them. The returns before Commit() leave the work uncommitted, so an item
    // that could not be removed keeps its tracks.
    if (!transaction.IsActive() || !tracks.Execute()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    // Reports its own failure.
    if (!SetRecordDeleted(db, id, music, idColumn, QStringLiteral("deleted"), true))
        return false;
    if (!transaction.Commit()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    return true;
}

qint32 CMusicRecord::UpdateItem(CDatabase *db, qint32 id, const MusicItem &item) const
{
    return SaveItem(db, item, id);
}

qint32 CMusicRecord::AddItem(CDatabase *db, const MusicItem &item) const
{
    return SaveItem(db, item, -1);
}

qint32 CMusicRecord::SaveItem(CDatabase *db, const MusicItem &item, qint32 id) const
{
    return SaveItemWith(db, item, id, nullptr);
}

qint32 CMusicRecord::SaveItem(CDatabase *db, const MusicItem &item, qint32 id, CLookupCache &cache) const
{
    return SaveItemWith(db, item, id, &cache);
}

qint32 CMusicRecord::SaveItemWith(CDatabase *db, const MusicItem &item, qint32 id, CLookupCache *cache) const
{
    // With a cache the caller must already hold a transaction. Otherwise a save that fails halfway
    // would leave its new lookup values behind without an item.
    if (!db || (cache && !db->InTransaction()))
        return -1;
    // New lookup values and the row stand or fall together. A run of saves with a cache is one
    // transaction of the caller's, which rolls back as a whole: a savepoint per item would only
    // copy every page it touches once more.
    std::optional<CTransaction> transaction;
    // With a cache the optional stays empty, which the last line of this method uses to skip the
    // commit.
    if (!cache) {
        transaction.emplace(*db);
        if (!BeginWrite(*transaction, *db))
            return -1;
    }
    // The members are references into item and the Lookups constants, so building the table copies
    // no names.
    struct LookupColumn
    {
        const char *column;
        const LookupTable &table;
        const QString &name;
    };
    // The position in this array ties the steps below together: entry 1 gives type_id as column 1
    // of the SELECT, current[1] and the name to resolve. A new lookup column needs just one entry
    // here.
    const LookupColumn lookups[] = {
        {"artist_id", Lookups::Artists, item.artistName},
        {"type_id", Lookups::Types, item.typeName},
        {"cat_id", Lookups::Categories, item.genreName},
        {"subcat_id", Lookups::Subcategories, item.subcatName},
        {"person_id", Lookups::Persons, item.personName},
        {"purchasedfrom_id", Lookups::PurchasedFrom, item.purchasedFromName},
        {"location_id", Lookups::Locations, item.locationName},
        {"condition_id", Lookups::Conditions, item.conditionName},
        {"language_id", Lookups::Languages, item.languageName},
        {"country_id", Lookups::Countries, item.countryName},
        {"label_id", Lookups::Labels, item.labelName},
        {"studio_id", Lookups::Studios, item.studioName},
        {"producer_id", Lookups::Producers, item.producerName},
        {"engineer_id", Lookups::Engineers, item.engineerName},
        {"conductor_id", Lookups::Conductors, item.conductorName},
        {"orchestra_id", Lookups::Orchestras, item.orchestraName},
    };
    // A stored item keeps the values it refers to while their names stay, deleted ones too.
    QStringList lookupColumns;
    for (const LookupColumn &lookup : lookups)
        lookupColumns << QLatin1String(lookup.column);
    QVector<qint32> current(int(std::size(lookups)), -1);
    if (id != -1) {
        CStatement stored = db->Prepare(QStringLiteral("SELECT %1 FROM music WHERE music_id = ?")
                                            .arg(lookupColumns.join(QStringLiteral(", "))));
        stored.BindInt(1, id);
        if (stored.IsValid() && stored.Next()) {
            // NULL becomes -1, the mark for "no value", so the name is then looked up as it would
            // be for a new item.
            for (int i = 0; i < current.size(); ++i)
                current[i] = stored.ColumnIsNull(i) ? -1 : qint32(stored.ColumnInt(i));
        }
    }
    QVector<ColumnValue> values;
    for (int i = 0; i < current.size(); ++i) {
        // A value that could not be found or made fails the save: the item is never stored
        // without it.
        const CResult<qint32> lookupId = Id(db, cache, lookups[i].table, lookups[i].name, current.at(i));
        // An empty name is no failure: the lookup functions give a successful -1 for it, and that
        // goes into the row's values.
        if (!lookupId.IsOk()) {
            CALYX_REPORT_DAO_ERROR(lookupId.Error());
            return -1;
        }
        values.append({lookups[i].column, lookupId.Value()});
    }
    // Prices are text in the item and pass through ParseDecimalText. inCollection is reduced to 0
    // or 1, so a 5 is written as 1.
    values += QVector<ColumnValue>{
        {"title", item.title},
        {"number", item.number},
        {"year", item.year},
        {"value", ParseDecimalText(item.value)},
        {"purchasedate", Date(item.purchaseDate)},
        {"frontimage", item.frontImage},
        {"backimage", item.backImage},
        {"length", item.length},
        {"contents", item.contents},
        {"notes", item.notes},
        {"returndate", Date(item.returnDate)},
        {"loandate", Date(item.loanDate)},
        {"grade", item.grade},
        {"purchaseprice", ParseDecimalText(item.purchasePrice)},
        {"url", item.url},
        {"incollection", item.inCollection != 0 ? 1 : 0},
        {"labelnumber", item.labelNumber},
        {"ad", item.ad},
        {"recordingdate", Date(item.recordingDate)},
        {"tourname", item.tourName},
        {"freedbid", item.freedbId},
        {"barcode", item.barcode},
        {"mbid", item.mbid},
    };
    const qint32 savedId = WriteRow(db, "music", "music_id", id, values);
    // The tests run from left to right: a failed write never reaches the commit, and the id is
    // returned only once an own transaction, if there is one, has been committed.
    return savedId != -1 && (!transaction || CommitWrite(*transaction, *db)) ? savedId : -1;
}

bool CMusicRecord::RestoreItem(CDatabase *db, qint32 id) const
{
    return RestoreRecord(db, id, QStringLiteral("music"), QStringLiteral("music_id"), QStringLiteral("deleted"));
}

CResult<bool> CMusicRecord::ItemExists(CDatabase *db, qint32 id) const
{
    if (!db)
        return NoCatalog();
    CStatement stmt = db->Prepare(QStringLiteral("SELECT 1 FROM music WHERE music_id = ?"));
    if (!stmt.IsValid())
        return CResult<bool>::Failure(db->ErrorText());
    stmt.BindInt(1, id);
    if (stmt.Next())
        return true;
    // No row and a failed read both end Next() with false; this keeps an error from being reported
    // as "does not exist".
    if (stmt.Failed())
        return CResult<bool>::Failure(db->ErrorText());
    return false;
}

qint64 CMusicRecord::CountItems(CDatabase *db, bool recycle) const
{
    return CountFlagged(db, QStringLiteral("music"), QStringLiteral("deleted"), recycle);
}

qint32 CMusicRecord::SaveItemWithTracks(CDatabase *db, const MusicItem &item, qint32 id, CTrackArray &tracks,
                                        const QVector<qint32> &removedTrackIds) const
{
    if (!db)
        return -1;
    // SaveItem opens its own transaction inside this one. Its commit is not final until the outer
    // one commits, so a track that fails later also undoes the item.
    CTransaction transaction(*db);
    if (!BeginWrite(transaction, *db))
        return -1;
    // The item goes first because a new one has no id until it is stored, and both the removals
    // and the tracks need that id.
    const qint32 savedId = SaveItem(db, item, id);
    if (savedId == -1)
        return -1;
    const CTrackRecord trackRecord;
    for (const qint32 trackId : removedTrackIds) {
        if (!trackRecord.RemoveItemTrack(db, savedId, trackId))
            return -1;
    }
    // Ids are set on a copy. If the third track fails, the first two already carry ids of rows
    // that are rolled back, and the caller must not see those.
    CTrackArray saved = tracks;
    for (TrackItem &track : saved) {
        track.musicId = savedId;
        track.trackId = trackRecord.SaveTrack(db, track, track.trackId);
        if (track.trackId == -1)
            return -1;
    }
    if (!CommitWrite(transaction, *db))
        return -1;
    // Copied back only after the commit, when the ids are known to be stored.
    tracks = saved;
    return savedId;
}
