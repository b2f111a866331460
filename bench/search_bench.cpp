// Searching at 100,000 items: a three-pattern AND search and a "contains" search filled into the
// item list's model, against the same parameterised SQL stepped raw in the same run; and the list
// manager's fill for 10,000 artists (the grouped count query, then the whole dialog).
// Run: QT_QPA_PLATFORM=offscreen build/bench/search_bench [items]
#include "BenchSupport.h"

#include "editor/ListDescription.h"
#include "editor/ListManagerDlg.h"
#include "settings/Settings.h"
#include "storage/MusicRecord.h"
#include "views/ItemListModel.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QStringList kColumns = {QStringLiteral("artist_name"), QStringLiteral("title"), QStringLiteral("year")};
const QString kOrder = QStringLiteral("artist_name ASC, title ASC");
constexpr int kRepeats = 9;

// The engine's limit: the query with its bound values, every row stepped and its cells read
// as UTF-8 without a copy.
size_t RunRaw(CDatabase &db, const ItemQuery &query)
{
    CStatement stmt = db.Prepare(query.sql);
    for (int i = 0; i < query.values.size(); ++i)
        stmt.BindValue(i + 1, query.values.at(i));
    std::vector<int> indexes{stmt.ColumnIndex(QStringLiteral("music_id"))};
    for (const QString &column : kColumns)
        indexes.push_back(stmt.ColumnIndex(column));
    size_t rows = 0;
    size_t bytes = 0;
    while (stmt.Next()) {
        for (const int index : indexes) {
            int length = 0;
            stmt.ColumnUtf8(index, &length);
            bytes += size_t(length);
        }
        ++rows;
    }
    return bytes > 0 ? rows : 0;
}

void CompareSearch(CDatabase &db, const CMusicRecord &record, const char *name, const ItemFilter &filter)
{
    ItemQuery query;
    if (!CDatabaseEx::BuildItemQuery(query, record.GetListQuery(kColumns, kOrder, filter), kOrder, false, filter)) {
        std::fprintf(stderr, "%s: the filter does not build\n", name);
        return;
    }
    // Raw and search runs alternate, so a change in the machine's load hits both alike.
    size_t rows = 0;
    CItemListModel model;
    model.SetColumns(kColumns);
    RunRaw(db, query); // warm the page cache
    std::vector<double> raw, search;
    for (int i = 0; i < kRepeats; ++i) {
        raw.push_back(BenchSupport::MedianMs(1, [&] { rows = RunRaw(db, query); }));
        search.push_back(BenchSupport::MedianMs(
            1, [&] { record.FillItemList(&db, model, kOrder, false, filter, kColumns); }));
    }
    std::sort(raw.begin(), raw.end());
    std::sort(search.begin(), search.end());
    const double rawMs = raw[raw.size() / 2];
    const double searchMs = search[search.size() / 2];
    std::printf("%s: %s\n", name, qPrintable(filter.DisplayText()));
    std::printf("  raw parameterised SQL : %8.1f ms (%zu rows)\n", rawMs, rows);
    std::printf("  search into the list  : %8.1f ms (%d rows)\n", searchMs, model.rowCount());
    BenchSupport::Report(QStringLiteral("search: %1").arg(QLatin1String(name)), searchMs, rawMs, 1.3);
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    BenchSupport::CatalogShape shape;
    if (argc > 1)
        shape.items = QString::fromLocal8Bit(argv[1]).toInt();
    const QString password = CSettings::DefaultCatalogPassword();
    const QString path = BenchSupport::CachedCatalog(shape, password);
    std::unique_ptr<CDatabase> db;
    if (path.isEmpty() || !CDatabaseEx::OpenDatabase(db, path, password))
        return 1;

    // Values the generated catalog holds: those of its first item.
    const CMusicRecord record;
    MusicItem first;
    if (!record.LoadItem(db.get(), 1, first).Value())
        return 1;

    ItemFilter three;
    three.patterns = {{QStringLiteral("cat_name"), first.genreName, MatchMode::Equals},
                      {QStringLiteral("type_name"), first.typeName, MatchMode::Equals},
                      {QStringLiteral("incollection"), QStringLiteral("TRUE"), MatchMode::Equals}};
    CompareSearch(*db, record, "three patterns joined by AND", three);

    ItemFilter contains;
    const QString part = first.title.section(QLatin1Char(' '), 0, 0).left(4).toUpper();
    contains.patterns = {{QStringLiteral("title"), part, MatchMode::Contains}};
    CompareSearch(*db, record, "title contains a part", contains);

    QVector<LookupUsage> usage;
    const double usageMs = BenchSupport::MedianMs(kRepeats, [&] {
        usage.clear();
        FillLookupUsageList(db.get(), QStringLiteral("music"), QStringLiteral("artist_id"), Lookups::Artists, false,
                            usage);
    });
    QTemporaryDir dir;
    const CSettings settings(dir.filePath(QStringLiteral("bench.ini")));
    const ListDescription &artists = *ListDescriptions::ForCommand(32788);
    const double dialogMs =
        BenchSupport::MedianMs(kRepeats, [&] { CListManagerDlg dialog(db.get(), settings, artists); });
    std::printf("list manager, %lld artists\n", static_cast<long long>(usage.size()));
    std::printf("  grouped usage query   : %8.1f ms\n", usageMs);
    BenchSupport::ReportBelow(QStringLiteral("list manager, %1 artists").arg(usage.size()), dialogMs,
                              QStringLiteral("ms"), 300);
    return 0;
}
