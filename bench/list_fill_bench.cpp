// The item list fill at 100,000 items with the default columns and order, against the engine's
// own limit on the same query: the same SELECT stepped with the same columns read as text.
#include "BenchSupport.h"

#include "settings/Settings.h"
#include "storage/MusicRecord.h"
#include "views/ItemListModel.h"

#include <QCoreApplication>
#include <cstdio>
#include <vector>

// Fills the list model and steps the bare query in alternating passes over one open catalog. Both
// sides use the same three columns, order and empty filter. The raw query is built once before the
// timing, so its passes cover preparing, stepping and reading only.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchSupport::CatalogShape shape;
    if (argc > 1)
        shape.items = QString::fromLocal8Bit(argv[1]).toInt();
    const QString password = CSettings::DefaultCatalogPassword();
    const QString path = BenchSupport::CachedCatalog(shape, password);
    std::unique_ptr<CDatabase> db;
    if (path.isEmpty() || !CDatabaseEx::OpenDatabase(db, path, password))
        return 1;

    const CMusicRecord record;
    const QString order = QStringLiteral("artist_name ASC, title ASC");
    const QStringList columns = {QStringLiteral("artist_name"), QStringLiteral("title"), QStringLiteral("year")};
    ItemQuery query;
    CDatabaseEx::BuildItemQuery(query, record.GetListQuery(columns, order, ItemFilter()), order, false, ItemFilter());

    size_t rawRows = 0;
    const auto raw = [&] {
        CStatement stmt = db->Prepare(query.sql);
        const int id = stmt.ColumnIndex(QStringLiteral("music_id"));
        std::vector<int> indexes;
        for (const QString &column : columns)
            indexes.push_back(stmt.ColumnIndex(column));
        size_t bytes = 0;
        // Reset in each pass, so the count printed at the end belongs to the last one.
        rawRows = 0;
        while (stmt.Next()) {
            int length = 0;
            // The id is read as a number and added in, which also gives rows with empty texts a
            // share in the sum.
            bytes += size_t(stmt.ColumnInt(id));
            for (const int index : indexes) {
                stmt.ColumnUtf8(index, &length);
                bytes += size_t(length);
            }
            ++rawRows;
        }
        // Testing the sum gives the reads a use, and a zero sum warns that nothing was listed.
        if (bytes == 0)
            std::fprintf(stderr, "no rows\n");
    };
    // Into the item list's own model, as the list fills.
    CItemListModel model;
    // The model gets the same column list that each fill passes on.
    model.SetColumns(columns);
    const auto fill = [&] { record.FillItemList(db.get(), model, order, false, ItemFilter(), columns); };

    const std::vector<double> ms = BenchSupport::InterleavedMedians(7, {raw, fill});
    std::printf("list fill, %zu rows (%zu into the model), columns artist_name,title,year, order \"%s\"\n",
                rawRows, size_t(model.rowCount()), qPrintable(order));
    // The raw pass was handed over first, so the fill is ms[1] and the raw time ms[0].
    BenchSupport::Report(QStringLiteral("list fill"), ms[1], ms[0], 1.3);
    return 0;
}
