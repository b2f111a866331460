// "Change Selected Posts" on 10,000 posts of a 100,000-item catalog: location (a lookup found or
// made) and grade, against the raw engine's UPDATE of the same two columns of the same rows in
// one transaction, both committed. Runs on a copy of the cached catalog, which stays as it is.
// Run: build/bench/change_selected_bench [items]
#include "BenchSupport.h"

#include "settings/Settings.h"
#include "storage/DatabaseEx.h"
#include "storage/ItemChange.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Collects the ids of up to kPosts posts that are not deleted, then times two ways of changing
// them in turns: RawUpdate with one prepared UPDATE, and ApplyItemChange with field names and
// texts. Both work on the same open copy, so a run overwrites what an earlier one wrote. The
// lambdas share turn, which varies the values, and ok, which must still be true at the end for the
// medians to be printed.
constexpr int kPosts = 10000;
constexpr int kRepeats = 7;

bool RawUpdate(CDatabase &db, const QVector<qint32> &ids, qint64 location, int grade)
{
    CTransaction transaction(db);
    CStatement update = db.Prepare(QStringLiteral("UPDATE music SET location_id = ?, grade = ? WHERE music_id = ?"));
    for (const qint32 id : ids) {
        update.BindInt(1, location);
        update.BindInt(2, grade);
        update.BindInt(3, id);
        if (!update.Execute())
            return false;
    }
    return transaction.Commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchSupport::CatalogShape shape;
    if (argc > 1)
        shape.items = QString::fromLocal8Bit(argv[1]).toInt();
    const QString password = CSettings::DefaultCatalogPassword();
    const QString cached = BenchSupport::CachedCatalog(shape, password);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("change.muf"));
    // Declared after dir, so the database is closed before the temporary folder is removed.
    std::unique_ptr<CDatabase> db;
    if (cached.isEmpty() || !QFile::copy(cached, path) || !CDatabaseEx::OpenDatabase(db, path, password))
        return 1;

    QVector<qint32> ids;
    CStatement stmt = db->Prepare(QStringLiteral("SELECT music_id FROM music WHERE deleted = 0 AND music_id % 7 = 0"));
    while (stmt.Next() && ids.size() < kPosts)
        ids << qint32(stmt.ColumnInt(0));
    // The loop can stop at kPosts with rows still unread, so the statement is let go before the
    // timed writes begin.
    stmt = CStatement();

    int turn = 0;
    bool ok = true;
    const std::vector<double> medians = BenchSupport::InterleavedMedians(
        kRepeats,
        {[&] { ok = RawUpdate(*db, ids, 1 + turn % 5, turn % 10) && ok; },
         [&] {
             ItemChange change;
             // Braces evaluate from left to right, so the location uses turn before it is raised
             // and the grade uses it after. With turn at 0 this sets "Bench shelf 0" and grade 1,
             // while RawUpdate at the same turn binds location 1 and grade 0.
             change.fields = {{QStringLiteral("location_name"), QStringLiteral("Bench shelf %1").arg(turn % 5)},
                              {QStringLiteral("grade"), QString::number(++turn % 10)}};
             QString error;
             if (ApplyItemChange(db.get(), ids, change, &error) != ids.size()) {
                 std::fprintf(stderr, "the change failed: %s\n", qPrintable(error));
                 ok = false;
             }
         }});
    if (!ok)
        return 1;
    std::printf("change selected posts: %lld posts, location and grade\n", static_cast<long long>(ids.size()));
    std::printf("  raw engine UPDATE     : %8.1f ms\n", medians[0]);
    std::printf("  change selected posts : %8.1f ms\n", medians[1]);
    BenchSupport::Report(QStringLiteral("change selected posts: %1 posts").arg(ids.size()), medians[1], medians[0], 3.0);
    return 0;
}
