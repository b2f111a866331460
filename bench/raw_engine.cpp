// calyx-bench-raw MODE FILE: the raw engine's side of the whole-process figures, straight on
// the engine's C interface with the catalog's key, as the limit a command of ours is held to.
//   settings  prints the engine settings the file gives every reader (page size, KDF, cipher)
//   query     opens, runs the item list's query and steps and reads every row
//   list      the same, writing each row as a line (id and the columns, tab-separated)
//   export    opens and reads what the XML export writes: the items with their lookups
//             joined, in the list's order, then every track with its lookups, in item order
//   group-DIMENSION  the engine's GROUP BY of the statistics' key (genre, decade, ...), writing
//             each group's key, posts and amounts in cents as a line
// The SQL texts are the program's own (built by the core), so both sides ask the same.
#include "settings/Settings.h"
#include "storage/Collation.h"
#include "storage/DatabaseEx.h"
#include "storage/ItemGroups.h"
#include "storage/MusicRecord.h"
#include "storage/TrackRecord.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {

const char kOrder[] = "artist_name ASC, title ASC";

// Keyed as the program keys a catalog: 4 KB pages, or 1 KB for a catalog made before.
sqlite3 *OpenKeyed(const QString &path)
{
    const QByteArray key = CSettings::DefaultCatalogPassword().toUtf8();
    for (const int pageSize : {4096, 1024}) {
        sqlite3 *db = nullptr;
        const QByteArray pages = "PRAGMA cipher_page_size = " + QByteArray::number(pageSize);
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                            nullptr) == SQLITE_OK
            && sqlite3_key(db, key.constData(), int(key.size())) == SQLITE_OK
            && sqlite3_exec(db, pages.constData(), nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK
            && Collation::Register(db))
            return db;
        sqlite3_close(db);
    }
    std::fprintf(stderr, "cannot open %s\n", qPrintable(path));
    return nullptr;
}

// Steps the statement and reads every column as text; with out, writes each row as a line.
bool StepAll(sqlite3 *db, const QString &sql, FILE *out)
{
    sqlite3_stmt *stmt = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return false;
    }
    const int columns = sqlite3_column_count(stmt);
    size_t bytes = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            const unsigned char *value = sqlite3_column_text(stmt, i);
            const int length = sqlite3_column_bytes(stmt, i);
            bytes += size_t(length);
            if (out) {
                if (value)
                    std::fwrite(value, 1, size_t(length), out);
                std::fputc(i + 1 < columns ? '\t' : '\n', out);
            }
        }
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return false;
    }
    std::fprintf(stderr, "%zu bytes read\n", bytes);
    return true;
}

QString ListQuery(const QString &base)
{
    ItemQuery query;
    CDatabaseEx::BuildItemQuery(query, base, QLatin1String(kOrder), false, ItemFilter());
    return query.sql;
}

// GROUP BY of the same key the statistics count by, over the posts outside the recycle bin.
QString GroupQuery(const GroupDimensionInfo &dimension)
{
    return QStringLiteral("SELECT %1 AS calyx_key, COUNT(*), SUM(ROUND(music.value * 100)), "
                          "SUM(ROUND(music.purchaseprice * 100))%2 WHERE deleted = 0 GROUP BY calyx_key")
        .arg(ItemGroups::KeySql(dimension.dimension), ItemColumns::FromFor({QLatin1String(dimension.column)}));
}

bool PrintSettings(sqlite3 *db)
{
    const char *const pragmas[] = {"page_size", "cipher_page_size", "kdf_iter", "cipher", "cipher_version",
                                   "cipher_use_hmac"};
    for (const char *pragma : pragmas) {
        sqlite3_stmt *stmt = nullptr;
        const QByteArray sql = QByteArray("PRAGMA ") + pragma;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            std::printf("%s=%s\n", pragma, reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: calyx-bench-raw settings|query|list|export|group-DIMENSION FILE\n");
        return 2;
    }
    const QByteArray mode = argv[1];
    sqlite3 *db = OpenKeyed(QString::fromLocal8Bit(argv[2]));
    if (!db)
        return 1;
    const QStringList listColumns = {QStringLiteral("artist_name"), QStringLiteral("title"), QStringLiteral("year")};
    bool ok = false;
    if (mode == "settings")
        ok = PrintSettings(db);
    else if (mode == "query" || mode == "list")
        ok = StepAll(db, ListQuery(CMusicRecord().GetListQuery(listColumns, QLatin1String(kOrder), ItemFilter())),
                     mode == "list" ? stdout : nullptr);
    else if (const GroupDimensionInfo *dimension = mode.startsWith("group-")
                 ? ItemGroups::Find(QString::fromLatin1(mode.mid(6)))
                 : nullptr)
        ok = StepAll(db, GroupQuery(*dimension), stdout);
    else if (mode == "export")
        ok = StepAll(db, ListQuery(CMusicRecord().GetBaseQuery()), nullptr)
            && StepAll(db, CTrackRecord().GetBaseQuery() + QStringLiteral(" ORDER BY music_id, tracknumber"), nullptr);
    std::fflush(stdout);
    sqlite3_close(db);
    return ok ? 0 : 1;
}
