// The item list's refresh (query, model fill, counts) and a folder change at 100,000 items,
// against the raw query stepped in the same run, and the list's memory per row.
// Run: QT_QPA_PLATFORM=offscreen build/bench/list_refresh_bench [items]
#include "BenchSupport.h"

#include "document/CatalogChooser.h"
#include "document/CollectionDoc.h"
#include "settings/Settings.h"
#include "storage/Database.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"
#include "views/ItemListModel.h"
#include "views/TopView.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

namespace {

// Takes the rows and keeps nothing: the record's fill alone.
class CNullSink final : public IRowSink
{
public:
    void AddRow(qint32, const QString *, int) override {}
};

constexpr int kRuns = 5;
volatile size_t g_checksum = 0;

// The limit: the same SELECT, every row stepped and the shown columns read as text.
void RawQuery(CDatabase &db, const CMusicRecord &record, const QString &order,
              const ItemFilter &filter, const QStringList &columns, qint64 *rows)
{
    ItemQuery query;
    if (!CDatabaseEx::BuildItemQuery(query, record.GetListQuery(columns, order, filter), order, false, filter))
        std::fprintf(stderr, "the item query cannot be built\n");
    CStatement stmt = db.Prepare(query.sql);
    for (int i = 0; i < query.values.size(); ++i)
        stmt.BindValue(i + 1, query.values.at(i));
    std::vector<int> indexes;
    for (const QString &column : columns)
        indexes.push_back(stmt.ColumnIndex(column));
    const int idColumn = stmt.ColumnIndex(QStringLiteral("music_id"));
    qint64 count = 0;
    size_t bytes = 0;
    while (stmt.Next()) {
        bytes += size_t(stmt.ColumnInt(idColumn));
        for (const int index : indexes) {
            int length = 0;
            stmt.ColumnUtf8(index, &length);
            bytes += size_t(length);
        }
        ++count;
    }
    g_checksum = bytes; // keeps the reads from being optimised away
    *rows = count;
}

size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd; // large blocks are mapped, not in the arena
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    BenchSupport::CatalogShape shape;
    if (argc > 1)
        shape.items = std::max(1, atoi(argv[1]));
    QTemporaryDir dir;
    CSettings settings(dir.filePath(QStringLiteral("Collection.ini")));
    const QString path = BenchSupport::CachedCatalog(shape, settings.CatalogPassword());
    if (path.isEmpty()) {
        std::fprintf(stderr, "cannot generate the catalog\n");
        return 1;
    }
    settings.SetLastDatabase(path);
    BenchSupport::CNoChooser chooser;
    CCollectionDoc doc(settings, chooser);
    if (!doc.GetDatabase())
        return 1;
    CTopView view(doc);
    view.resize(800, 400);
    view.show();
    view.OnFolderSelected(0, nullptr); // builds the default columns
    const QStringList columns = {QStringLiteral("artist_name"), QStringLiteral("title"),
                                 QStringLiteral("year")};
    CDatabase &db = *doc.GetDatabase();
    const CMusicRecord &record = doc.GetMusicRecord();

    // An artist that has items.
    qint32 artistId = -1;
    {
        CStatement first = db.Prepare(QStringLiteral("SELECT artist_id FROM music LIMIT 1"));
        if (first.Next())
            artistId = qint32(first.ColumnInt(0));
    }
    FolderData artist{FOLDER_ARTIST, artistId, QStringLiteral("Artist")};
    const ItemFilter artistFilter = ItemFilter::ForFolder(QStringLiteral("music.artist_id"), artistId);
    const QString order = doc.GetOrderBy();
    qint64 rawRows = 0;
    qint64 folderRows = 0;
    CNullSink nullSink;
    const std::vector<double> ms = BenchSupport::InterleavedMedians(kRuns, {
        [&] { RawQuery(db, record, order, ItemFilter(), columns, &rawRows); },
        [&] { record.FillItemList(&db, nullSink, order, false, ItemFilter(), columns); },
        [&] { view.OnRefresh(); },
        [&] { RawQuery(db, record, order, artistFilter, columns, &folderRows); },
        [&] {
            view.OnFolderSelected(FOLDER_ARTIST, &artist);
            view.OnFolderSelected(FOLDER_ALL, nullptr);
        },
    });
    const double raw = ms[0], fillOnly = ms[1], refresh = ms[2], rawFolder = ms[3], folder = ms[4];
    const int rows = view.Model().rowCount();

    // Memory of the rows: the model's own buffers and the heap growth of one fill.
    view.OnFolderSelected(FOLDER_ARTIST, &artist);
    const size_t before = HeapInUse();
    view.OnFolderSelected(FOLDER_ALL, nullptr);
    const size_t after = HeapInUse();
    const double modelBytes = double(view.Model().MemoryBytes()) / rows;
    const double heapBytes = double(after > before ? after - before : 0) / rows;

    std::printf("rows listed %d (raw %lld), one artist %lld rows\n", rows, static_cast<long long>(rawRows),
                static_cast<long long>(folderRows));
    std::printf("record fill into a null sink %.1f ms (ratio %.2f)\n", fillOnly, fillOnly / raw);
    BenchSupport::Report(QStringLiteral("list refresh"), refresh, raw, 1.5);
    // A folder change there and back: two fills against the two raw queries.
    BenchSupport::Report(QStringLiteral("folder change"), folder, raw + rawFolder, 1.5);
    BenchSupport::ReportBelow(QStringLiteral("list memory per row"), heapBytes, QStringLiteral("bytes"), 300);
    std::printf("model buffers per row %.1f bytes\n", modelBytes);
    return 0;
}
