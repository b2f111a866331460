// The quick filter at 100,000 items: each keystroke of typing two words, as the filter's worker
// runs it over every row of the list (the first keystroke also finds each row's text), and a word
// that matches nothing, which reads every text to its end. The index's making is shown too.
// Run: build/bench/quick_filter_bench [items]
#include "BenchSupport.h"

#include "search/QuickFilterIndex.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRepeats = 7;

// The list's rows: every item outside the recycle bin, in id order.
std::vector<qint32> ListedIds(CDatabase &db)
{
    std::vector<qint32> ids;
    CStatement stmt = db.Prepare(QStringLiteral("SELECT music_id FROM music WHERE deleted = 0"));
    while (stmt.Next())
        ids.push_back(qint32(stmt.ColumnInt(0)));
    return ids;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    BenchSupport::CatalogShape shape;
    std::unique_ptr<CDatabase> db = BenchSupport::OpenCachedCatalog(argc, argv, shape);
    if (!db)
        return 1;
    const std::vector<qint32> ids = ListedIds(*db);

    QString error;
    std::shared_ptr<const CQuickFilterIndex> index;
    const double buildMs = BenchSupport::MedianMs(1, [&] { index = CQuickFilterIndex::Build(*db, &error); });
    if (!index) {
        std::fprintf(stderr, "the index cannot be made: %s\n", qPrintable(error));
        return 1;
    }

    // Two words the catalog holds: the first item's artist and a part of its title.
    MusicItem first;
    if (!CMusicRecord().LoadItem(db.get(), 1, first).Value())
        return 1;
    const QString typed = first.artistName.section(QLatin1Char(' '), 0, 0).left(6) + QLatin1Char(' ')
        + first.title.section(QLatin1Char(' '), 0, 0).left(5);
    const std::atomic<bool> never(false);
    std::vector<double> slowest;
    size_t matches = 0;
    for (int repeat = 0; repeat < kRepeats; ++repeat) {
        double worst = 0;
        std::vector<int> slots;
        for (int length = 1; length <= typed.size(); ++length) {
            const std::vector<QByteArray> words = CQuickFilterIndex::Words(typed.left(length));
            std::vector<int> rows;
            worst = std::max(worst, BenchSupport::MedianMs(1, [&] {
                if (slots.empty())
                    slots = index->SlotsOf(ids);
                FilterSlots(*index, slots, words, rows, never);
            }));
            matches = rows.size();
        }
        slowest.push_back(worst);
    }
    std::sort(slowest.begin(), slowest.end());
    std::vector<int> slots = index->SlotsOf(ids);
    std::vector<int> none;
    const std::vector<QByteArray> nothing = CQuickFilterIndex::Words(QStringLiteral("qqxqqz"));
    const double noneMs = BenchSupport::MedianMs(kRepeats, [&] { FilterSlots(*index, slots, nothing, none, never); });

    std::printf("quick filter over %zu rows, typing \"%s\" (%zu rows match)\n", ids.size(), qPrintable(typed), matches);
    std::printf("  index made in         : %8.1f ms (%d posts)\n", buildMs, index->Count());
    std::printf("  slowest keystroke     : %8.1f ms\n", slowest[slowest.size() / 2]);
    std::printf("  a word found nowhere  : %8.1f ms\n", noneMs);
    BenchSupport::ReportInfo(QStringLiteral("quick filter: index of %1 posts made").arg(index->Count()), buildMs,
                             QStringLiteral("ms"));
    BenchSupport::ReportBelow(QStringLiteral("quick filter: slowest keystroke, %1 rows").arg(ids.size()),
                              slowest[slowest.size() / 2], QStringLiteral("ms"), 50);
    BenchSupport::ReportBelow(QStringLiteral("quick filter: a word found nowhere, %1 rows").arg(ids.size()), noneMs,
                              QStringLiteral("ms"), 50);
    return 0;
}
