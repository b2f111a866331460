// Changing the password of a 20,000-post catalog (rekey_bench [ITEMS]): ours keeps a copy, re-keys
// and reads the whole file back; the limit is the engine's own re-key of the same file.
#include "BenchSupport.h"

#include "settings/Settings.h"
#include "storage/CatalogRekey.h"
#include "storage/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <algorithm>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchSupport::CatalogShape shape;
    shape.items = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    const QString password = CSettings::DefaultCatalogPassword();
    const QString cached = BenchSupport::CachedCatalog(shape, password);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rekey.muf"));
    if (cached.isEmpty() || !dir.isValid())
        return 1;
    bool ok = true;
    // Each run starts from a fresh copy keyed with the default password; the copying is not timed.
    const auto fresh = [&]() {
        QFile::remove(path);
        QString error;
        std::unique_ptr<CDatabase> db =
            QFile::copy(cached, path) ? CDatabase::Open(path, password, false, &error) : nullptr;
        ok = ok && db;
        return db;
    };
    const QString newKey = QStringLiteral("a password of its own");
    const auto ours = [&](std::unique_ptr<CDatabase> &db) {
        QString message;
        ok = ok && CatalogRekey::ChangeKey(db, newKey, &message);
    };
    const auto engine = [&](std::unique_ptr<CDatabase> &db) { ok = ok && db->Rekey(newKey); };
    std::vector<double> times[2];
    for (int run = 0; run < 4; ++run) {
        // Turn by turn, so that a busy machine slows both alike; the first turn warms the cache.
        for (int side = 0; side < 2; ++side) {
            std::unique_ptr<CDatabase> db = fresh();
            if (!db)
                return 1;
            QElapsedTimer timer;
            timer.start();
            if (side == 0)
                ours(db);
            else
                engine(db);
            if (run > 0)
                times[side].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    double medians[2];
    for (int side = 0; side < 2; ++side) {
        std::sort(times[side].begin(), times[side].end());
        medians[side] = times[side][times[side].size() / 2];
    }
    if (!ok)
        return 1;
    std::printf("re-key of %d posts: %.0f ms ours, %.0f ms the engine's alone\n", shape.items, medians[0], medians[1]);
    return BenchSupport::Report(QStringLiteral("re-key of a %1-post catalog").arg(shape.items), medians[0], medians[1],
                                2.5)
        ? 0
        : 1;
}
