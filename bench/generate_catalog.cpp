// calyx-generate-catalog FILE [ITEMS] [--password P]: a realistic synthetic catalog for
// benchmarks and for trying the program on a large collection.
// calyx-generate-catalog --cached [ITEMS]: makes the benchmarks' cached catalog when it is
// missing and prints its path.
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
    const bool cached = args.removeAll(QStringLiteral("--cached")) > 0;
    if ((args.isEmpty() && !cached) || args.size() > (cached ? 1 : 2)) {
        std::fprintf(stderr, "usage: calyx-generate-catalog FILE [ITEMS] [--password P]\n"
                             "       calyx-generate-catalog --cached [ITEMS]\n");
        return 2;
    }
    BenchSupport::CatalogShape shape;
    if (cached) {
        if (!args.isEmpty())
            shape.items = args.at(0).toInt();
        const QString path = BenchSupport::CachedCatalog(shape, password);
        if (path.isEmpty())
            return 1;
        std::printf("%s\n", qPrintable(path));
        return 0;
    }
    if (args.size() == 2)
        shape.items = args.at(1).toInt();
    QFile::remove(args.at(0));
    return BenchSupport::GenerateCatalog(args.at(0), password, shape) ? 0 : 1;
}
