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

// Takes the rows and keeps nothing: the record's fill alone.
class CNullSink final : public IRowSink
{
public:
    void AddRow(qint32, const QString *, int) override {}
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
    // A statement per row: the connection's cache hands the prepared one out again, reset.
    for (int i = 0; i < kArtists; ++i) {
        CStatement artist =
            db->Prepare(QStringLiteral("INSERT INTO music_artists (artist_name) VALUES (?)"));
        artist.BindText(1, QStringLiteral("Artist %1 %2").arg(random.bounded(100000)).arg(i));
        if (!artist.Execute())
            return false;
    }
    for (int i = 0; i < items; ++i) {
        CStatement item = db->Prepare(
            QStringLiteral("INSERT INTO music (artist_id, title, year) VALUES (?, ?, ?)"));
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

// The median time of each piece of work, run in turns so that a busy machine slows all alike.
std::vector<double> Interleaved(const std::vector<std::function<void()>> &works)
{
    std::vector<std::vector<double>> runs(works.size());
    for (int i = 0; i < kRuns; ++i) {
        for (size_t w = 0; w < works.size(); ++w) {
            QElapsedTimer timer;
            timer.start();
            works[w]();
            runs[w].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::vector<double> medians;
    for (const std::vector<double> &r : runs)
        medians.push_back(Median(r));
    return medians;
}

// The limit: the same SELECT, every row stepped and the shown columns read as text.
void RawQuery(CDatabase &db, const CMusicRecord &record, const QString &order,
              const ItemFilter &filter, const QStringList &columns, qint64 *rows)
{
    {
        ItemQuery query;
        if (!CDatabaseEx::BuildItemQuery(query, record.GetBaseQuery(), order, false, filter))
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
    // Everything once before timing, so nothing pays for a cold cache.
    const std::vector<std::function<void()>> works = {
        [&] { RawQuery(db, record, order, ItemFilter(), columns, &rawRows); },
        [&] { record.FillItemList(&db, nullSink, order, false, ItemFilter(), columns); },
        [&] { view.OnRefresh(); },
        [&] { RawQuery(db, record, order, artistFilter, columns, &folderRows); },
        [&] {
            view.OnFolderSelected(FOLDER_ARTIST, &artist);
            view.OnFolderSelected(FOLDER_ALL, nullptr);
        },
    };
    for (const auto &work : works)
        work();
    const std::vector<double> ms = Interleaved(works);
    const double raw = ms[0], fillOnly = ms[1], refresh = ms[2], rawFolder = ms[3], folder = ms[4];
    const int rows = view.Model().rowCount();

    // Memory of the rows: the model's own buffers and the heap growth of one fill.
    view.OnFolderSelected(FOLDER_ARTIST, &artist);
    const size_t before = HeapInUse();
    view.OnFolderSelected(FOLDER_ALL, nullptr);
    const size_t after = HeapInUse();
    const double modelBytes = double(view.Model().MemoryBytes()) / rows;
    const double heapBytes = double(after > before ? after - before : 0) / rows;

    std::printf("rows listed                 %d (raw %lld)\n", rows, static_cast<long long>(rawRows));
    std::printf("raw query (all items)       %8.1f ms\n", raw);
    std::printf("record fill into a null sink %7.1f ms   ratio %.2f\n", fillOnly, fillOnly / raw);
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
