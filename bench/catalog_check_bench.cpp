// The check of every page that a writing command runs before it writes and the window runs in
// the background after a catalog opens, on the 100,000-item catalog.
// Run: build/bench/catalog_check_bench [items] [repeats]
#include "BenchSupport.h"
#include "storage/CatalogHealth.h"
#include "storage/Database.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchSupport::CatalogShape shape;
    std::unique_ptr<CDatabase> db = BenchSupport::OpenCachedCatalog(argc, argv, shape);
    if (!db)
        return 1;
    const int repeats = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    bool sound = true;
    const double ms = BenchSupport::MedianMs(repeats, [&] {
        QString message;
        sound = CatalogHealth::QuickCheck(*db, &message) == CatalogHealth::Verdict::Sound && sound;
    });
    if (!sound) {
        std::fprintf(stderr, "the generated catalog did not check as sound\n");
        return 1;
    }
    BenchSupport::ReportInfo(QStringLiteral("check of every page of %1 posts (before a command writes)").arg(shape.items),
                             ms, QStringLiteral("ms"));
    return 0;
}
