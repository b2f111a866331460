// "check FILE": the engine's integrity check and the item/track consistency of a catalog,
// through the program's own connection (the indexes need its collation).
#include "CliCommand.h"

#include "storage/DatabaseEx.h"

namespace {

// Runs a query whose rows are printed as "prefix" + the row's columns joined by ':'; false
// when the engine fails.
bool PrintRows(CDatabase *db, const QString &sql, const QString &prefix, int *rows = nullptr)
{
    CStatement stmt = db->Prepare(sql);
    int count = 0;
    while (stmt.Next()) {
        QStringList cells;
        for (int column = 0; column < stmt.ColumnCount(); ++column)
            cells << stmt.ColumnText(column);
        CliPrint(prefix + cells.join(QLatin1Char(':')));
        ++count;
    }
    if (rows)
        *rows = count;
    return stmt.IsValid() && !stmt.Failed();
}

qint64 Count(CDatabase *db, const QString &sql)
{
    CStatement stmt = db->Prepare(sql);
    return stmt.Next() ? stmt.ColumnInt(0) : -1;
}

int Check(const CliCommand &self, CliContext &context)
{
    if (context.args.size() != 1)
        return CliUsageError(self);
    std::unique_ptr<CDatabase> db;
    if (!CDatabaseEx::OpenDatabase(db, context.args.at(0), context.password))
        return CLI_FAILED;

    // The engine answers a single "ok" row for a sound file, else one row per problem.
    CStatement integrity = db->Prepare(QStringLiteral("PRAGMA integrity_check"));
    bool sound = true;
    while (integrity.Next()) {
        const QString line = integrity.ColumnText(0);
        sound = sound && line == QLatin1String("ok");
        CliPrint(QStringLiteral("integrity=") + line);
    }
    if (!integrity.IsValid() || integrity.Failed())
        return CliFail(db->ErrorText());

    const qint64 items = Count(db.get(), QStringLiteral("SELECT COUNT(*) FROM music"));
    const qint64 tracks = Count(db.get(), QStringLiteral("SELECT COUNT(*) FROM tracks"));
    const qint64 orphans = Count(db.get(), QStringLiteral(
        "SELECT COUNT(*) FROM tracks WHERE music_id NOT IN (SELECT music_id FROM music)"));
    if (items < 0 || tracks < 0 || orphans < 0)
        return CliFail(db->ErrorText());
    CliPrint(QStringLiteral("items=%1").arg(items));
    CliPrint(QStringLiteral("tracks=%1").arg(tracks));
    CliPrint(QStringLiteral("orphan_tracks=%1").arg(orphans));
    // How many items have how many tracks, as "tracks_per_item=COUNT:ITEMS".
    if (!PrintRows(db.get(),
                   QStringLiteral("SELECT n, COUNT(*) FROM (SELECT COUNT(tracks.track_id) AS n FROM music "
                                  "LEFT JOIN tracks ON tracks.music_id = music.music_id GROUP BY music.music_id) "
                                  "GROUP BY n ORDER BY n"),
                   QStringLiteral("tracks_per_item=")))
        return CliFail(db->ErrorText());
    if (!sound)
        return CliFail(QStringLiteral("The catalog is damaged."));
    if (orphans > 0)
        return CliFail(QStringLiteral("The catalog holds tracks of no item."));
    return CLI_OK;
}

} // namespace

void RegisterCheckCommand(CliCommandTable &table)
{
    RegisterCommand(table, QStringLiteral("check"), QStringLiteral("check FILE"), &Check);
}
