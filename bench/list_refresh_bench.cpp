// The item list's refresh (query, model fill, counts) and a folder change at 100,000 items,
// against the raw query stepped in the same run, and the list's memory per row.
// Run: QT_QPA_PLATFORM=offscreen build/bench/list_refresh_bench [items]
#include "document/CatalogChooser.h"
#include "document/CollectionDoc.h"
#include "settings/Settings.h"
#include "storage/CatalogFile.h"
#include "storage/Database.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"
#include "views/ItemListModel.h"
#include "views/TopView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <malloc.h>
#include <vector>

namespace {

class CNoChooser final : public ICatalogChooser
{
public:
    QString ChooseCatalogToOpen(const QString &, const QString &) override { return QString(); }
    QString ChooseCatalogToCreate(const QString &, const QString &) override { return QString(); }
};

constexpr int kArtists = 10000;
constexpr int kRuns = 5;
volatile size_t g_checksum = 0;

bool Generate(const QString &path, const QString &password, int items)
{
    if (!CatalogFile::CreateEmptyCatalog(path, password))
        return false;
    QString error;
    std::unique_ptr<CDatabase> db = CDatabase::Open(path, password, false, &error);
    if (!db)
        return false;
    CTransaction transaction(*db);
    QRandomGenerator random(42);
    {
        CStatement artist = db->Prepare(QStringLiteral("INSERT INTO music_artists (artist_name) VALUES (?)"));
        for (int i = 0; i < kArtists; ++i) {
            artist.BindText(1, QStringLiteral("Artist %1 %2").arg(random.bounded(100000)).arg(i));
            if (!artist.Execute())
                return false;
        }
    }
    CStatement item = db->Prepare(
        QStringLiteral("INSERT INTO music (artist_id, title, year) VALUES (?, ?, ?)"));
    for (int i = 0; i < items; ++i) {
        item.BindInt(1, 1 + random.bounded(kArtists));
        item.BindText(2, QStringLiteral("Title of the record %1").arg(random.bounded(1000000)));
        item.BindInt(3, 1950 + random.bounded(70));
        if (!item.Execute())
            return false;
    }
    return transaction.Commit();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double TimeMs(const std::function<void()> &work)
{
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        runs.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return Median(runs);
}

// The limit: the same SELECT, every row stepped and the shown columns read as text.
double RawQueryMs(CDatabase &db, const CMusicRecord &record, const QString &order,
                  const ItemFilter &filter, const QStringList &columns, qint64 *rows)
{
    return TimeMs([&] {
        ItemQuery query;
        CDatabaseEx::BuildItemQuery(query, record.GetBaseQuery(), order, false, filter);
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
    });
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    const int items = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.muf"));
    CSettings settings(dir.filePath(QStringLiteral("Collection.ini")));
    std::printf("generating %d items...\n", items);
    if (!Generate(path, settings.CatalogPassword(), items)) {
        std::fprintf(stderr, "cannot generate the catalog\n");
        return 1;
    }
    settings.SetLastDatabase(path);
    CNoChooser chooser;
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

    qint64 rawRows = 0;
    const double raw = RawQueryMs(db, record, doc.GetOrderBy(), ItemFilter(), columns, &rawRows);
    const double refresh = TimeMs([&] { view.OnRefresh(); });
    const int rows = view.Model().rowCount();

    FolderData artist{FOLDER_ARTIST, 1, QStringLiteral("Artist")};
    qint64 folderRows = 0;
    const ItemFilter artistFilter = ItemFilter::ForFolder(QStringLiteral("music.artist_id"), 1);
    const double rawFolder = RawQueryMs(db, record, doc.GetOrderBy(), artistFilter, columns, &folderRows);
    const double folder = TimeMs([&] {
        view.OnFolderSelected(FOLDER_ARTIST, &artist);
        view.OnFolderSelected(FOLDER_ALL, nullptr);
    });

    // Memory of the rows: the model's own buffers and the heap growth of one fill.
    view.OnFolderSelected(FOLDER_ARTIST, &artist);
    const size_t before = mallinfo2().uordblks;
    view.OnFolderSelected(FOLDER_ALL, nullptr);
    const size_t after = mallinfo2().uordblks;
    const double modelBytes = double(view.Model().MemoryBytes()) / rows;
    const double heapBytes = double(after > before ? after - before : 0) / rows;

    std::printf("rows listed                 %d (raw %lld)\n", rows, static_cast<long long>(rawRows));
    std::printf("raw query (all items)       %8.1f ms\n", raw);
    std::printf("refresh (query+fill+counts) %8.1f ms   ratio %.2f (target <= 1.5)\n", refresh,
                refresh / raw);
    std::printf("raw query (one artist)      %8.1f ms   %lld rows\n", rawFolder,
                static_cast<long long>(folderRows));
    std::printf("folder change artist + root %8.1f ms   ratio to raw all %.2f (target <= 1.5)\n",
                folder, folder / (raw + rawFolder));
    std::printf("list memory per row         %8.1f bytes (model buffers), %.1f bytes (heap growth)"
                " (target <= 300)\n", modelBytes, heapBytes);
    return 0;
}
