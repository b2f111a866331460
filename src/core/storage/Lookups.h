#pragma once

#include "storage/FolderKind.h"
#include "support/Result.h"

#include <QString>
#include <QVector>
#include <QtGlobal>

class CDatabase;

// A lookup table: its table, id, name and deleted columns.
struct LookupTable
{
    const char *table;
    const char *idColumn;
    const char *nameColumn;
    const char *deletedColumn;

    QString Table() const { return QLatin1String(table); }
    QString IdColumn() const { return QLatin1String(idColumn); }
    QString NameColumn() const { return QLatin1String(nameColumn); }
    QString DeletedColumn() const { return QLatin1String(deletedColumn); }
};

namespace Lookups {
inline constexpr LookupTable Artists{"music_artists", "artist_id", "artist_name", "artist_deleted"};
inline constexpr LookupTable Types{"music_types", "type_id", "type_name", "type_deleted"};
inline constexpr LookupTable Categories{"music_categories", "cat_id", "cat_name", "cat_deleted"};
inline constexpr LookupTable Subcategories{"music_subcategories", "subcat_id", "subcat_name", "subcat_deleted"};
inline constexpr LookupTable Persons{"persons", "person_id", "person_name", "person_deleted"};
inline constexpr LookupTable PurchasedFrom{"purchasedfrom", "purchasedfrom_id", "purchasedfrom_name",
                                           "purchasedfrom_deleted"};
inline constexpr LookupTable Locations{"music_locations", "location_id", "location_name", "location_deleted"};
inline constexpr LookupTable Conditions{"conditions", "condition_id", "condition_name", "condition_deleted"};
inline constexpr LookupTable Languages{"languages", "language_id", "language_name", "language_deleted"};
inline constexpr LookupTable Countries{"countries", "country_id", "country_name", "country_deleted"};
inline constexpr LookupTable Labels{"music_labels", "label_id", "label_name", "label_deleted"};
inline constexpr LookupTable Studios{"music_studios", "studio_id", "studio_name", "studio_deleted"};
inline constexpr LookupTable Producers{"music_producers", "producer_id", "producer_name", "producer_deleted"};
inline constexpr LookupTable Engineers{"music_engineers", "engineer_id", "engineer_name", "engineer_deleted"};
inline constexpr LookupTable Conductors{"music_conductors", "conductor_id", "conductor_name", "conductor_deleted"};
inline constexpr LookupTable Orchestras{"music_orchestras", "orchestra_id", "orchestra_name", "orchestra_deleted"};
inline constexpr LookupTable Songwriters{"track_songwriters", "songwriter_id", "songwriter_name",
                                         "songwriter_deleted"};

inline constexpr const LookupTable *All[] = {
    &Artists, &Types, &Categories, &Subcategories, &Persons, &PurchasedFrom, &Locations, &Conditions, &Languages,
    &Countries, &Labels, &Studios, &Producers, &Engineers, &Conductors, &Orchestras, &Songwriters,
};
} // namespace Lookups

struct LookupValue
{
    qint32 id = -1;
    QString name;
};

struct LookupUsage
{
    QString name;
    qint64 count = 0; // references from the referring column, recycle bin included
    qint32 id = -1;
};

// The id of the active value with this name (compared case-insensitively for every letter),
// creating it with the name as given when there is none; -1 (no value) for an empty name. A
// failure (no catalog, the engine refused) carries the engine's message.
CResult<qint32> FindOrCreateLookup(CDatabase *db, const LookupTable &table, const QString &name);

// The value a stored row refers to now (currentId) when it still has this name, even when the
// list manager deleted it, so an unchanged save never brings a deleted value back as a new row;
// otherwise FindOrCreateLookup.
CResult<qint32> FindOrKeepLookup(CDatabase *db, const LookupTable &table, const QString &name, qint32 currentId);

// Appends the values whose deleted flag equals deleted, in the engine's order.
bool FillLookupCombo(CDatabase *db, const LookupTable &table, bool deleted, QVector<LookupValue> &values);

// Appends one folder per value whose deleted flag equals deleted, ordered by name
// case-insensitively. A base text ("SELECT ... FROM ...") replaces "SELECT * FROM table"; it is
// the program's own SQL, never user text.
bool FillLookupTree(CDatabase *db, const LookupTable &table, FolderKind kind, bool deleted,
                    QVector<FolderData> &folders, const QString &baseSelect = QString());

// Appends every value with its number of references from referringTable.referringColumn,
// counted in one grouped query, ordered by name.
bool FillLookupUsageList(CDatabase *db, const QString &referringTable, const QString &referringColumn,
                         const LookupTable &table, bool deleted, QVector<LookupUsage> &usage);

// Rows of table whose column equals id; -1 on failure.
qint64 CountReferences(CDatabase *db, const QString &table, const QString &column, qint32 id);

// The name of the value with this id; empty when there is none.
QString GetLookupName(CDatabase *db, const LookupTable &table, qint32 id);

// Adds a value (id -1) or renames one; no duplicate check. Gives the value's id, -1 on failure;
// callers may ignore it.
qint32 SaveLookupName(CDatabase *db, const LookupTable &table, qint32 id, const QString &name);
