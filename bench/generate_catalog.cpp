// calyx-generate-catalog FILE [ITEMS] [--password P]: a realistic synthetic catalog for
// benchmarks and for trying the program on a large collection.
#include "BenchSupport.h"

#include "settings/Settings.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString password = CSettings::DefaultCatalogPassword();
    const qsizetype at = args.indexOf(QStringLiteral("--password"));
    if (at >= 0 && at + 1 < args.size()) {
        password = args.at(at + 1);
        args.remove(at, 2);
    }
    if (args.isEmpty() || args.size() > 2) {
        std::fprintf(stderr, "usage: calyx-generate-catalog FILE [ITEMS] [--password P]\n");
        return 2;
    }
    BenchSupport::CatalogShape shape;
    if (args.size() == 2)
        shape.items = args.at(1).toInt();
    QFile::remove(args.at(0));
    return BenchSupport::GenerateCatalog(args.at(0), password, shape) ? 0 : 1;
}
