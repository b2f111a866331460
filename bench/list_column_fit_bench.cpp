// Sizing the item list's columns to their contents at 100,000 items, against the list's own
// refill of the same rows: the fit measures only the rows in view, so it must cost a small part
// of the refill, however long the list.
// Run: QT_QPA_PLATFORM=offscreen build/bench/list_column_fit_bench [items]
#include "BenchSupport.h"

#include "storage/Database.h"
#include "storage/MusicRecord.h"
#include "views/ColumnFitter.h"
#include "views/ItemListCtrl.h"
#include "views/ItemListModel.h"

#include <QApplication>
#include <QStandardPaths>
#include <cstdio>

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    BenchSupport::CatalogShape shape;
    std::unique_ptr<CDatabase> db = BenchSupport::OpenCachedCatalog(argc, argv, shape);
    if (!db) {
        std::fprintf(stderr, "cannot open the catalog\n");
        return 1;
    }
    const QStringList fields = {QStringLiteral("artist_name"), QStringLiteral("title"), QStringLiteral("year")};
    CItemListModel model;
    model.SetColumns({QStringLiteral("Artist"), QStringLiteral("Title"), QStringLiteral("Record Year")});
    CItemListCtrl list;
    list.setModel(&model);
    CColumnFitter fitter(list);
    list.resize(1000, 600);
    list.show();
    const CMusicRecord record;
    const QString order = QStringLiteral("artist_name ASC, title ASC");
    const auto refill = [&] {
        model.BeginRows(int(fields.size()));
        record.FillItemList(db.get(), model, order, false, ItemFilter(), fields);
        model.EndRows();
    };
    refill();
    const std::vector<double> ms = BenchSupport::InterleavedMedians(5, {
        refill,
        [&] {
            fitter.SetStoredColumns({false, false, false});
            fitter.FitNow();
        },
    });
    std::printf("rows %d, widths %d %d %d\n", model.rowCount(), list.columnWidth(0), list.columnWidth(1),
                list.columnWidth(2));
    BenchSupport::Report(QStringLiteral("column fit"), ms[1], ms[0], 0.05);
    return 0;
}
