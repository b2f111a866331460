// The HTML table of a whole catalog (100,000 items by default, 6 columns) against the raw
// reading of the same rows and columns in the same run.
// Run: build/bench/html_table_bench [items]
#include "BenchSupport.h"
#include "output/HtmlList.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Compares writing a catalog as an HTML table with stepping through the same query and reading the
// cells as text. One column list drives both sides: the writer takes it whole, and the raw pass
// takes its field names. Order and filter are shared as well, so the difference in time is the
// cost of producing the file. The row count comes from the raw pass and the file size from the
// written file.
volatile size_t g_checksum = 0;

ColumnInfo Column(const char *title, const char *field)
{
    ColumnInfo column;
    column.title = QLatin1String(title);
    column.field = QLatin1String(field);
    column.width = 100;
    return column;
}

} // namespace

int main(int argc, char *argv[])
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication app(argc, argv);
    BenchSupport::CatalogShape shape;
    const std::unique_ptr<CDatabase> db = BenchSupport::OpenCachedCatalog(argc, argv, shape);
    if (!db)
        return 1;
    const QString order = QStringLiteral("artist_name ASC, title ASC");
    const QVector<ColumnInfo> columns = {Column("Artist", "artist_name"), Column("Title", "title"),
                                         Column("Record Year", "year"), Column("Media Type", "type_name"),
                                         Column("Genre", "cat_name"), Column("Purchase Date", "purchasedate")};

    QStringList fields;
    for (const ColumnInfo &column : columns)
        fields << column.field;
    qint64 rows = 0;
    // Building and preparing the query is part of the timed work, and both are repeated in each
    // pass.
    const auto readRaw = [&] {
        ItemQuery query;
        CDatabaseEx::BuildItemQuery(query, CMusicRecord().GetListQuery(fields, order, ItemFilter()), order, false,
                                    ItemFilter());
        CStatement stmt = db->Prepare(query.sql);
        // Values are stored from 0 but statement parameters count from 1.
        for (int i = 0; i < query.values.size(); ++i)
            stmt.BindValue(i + 1, query.values.at(i));
        QVector<int> indexes;
        for (const ColumnInfo &column : columns)
            indexes << stmt.ColumnIndex(column.field);
        size_t bytes = 0;
        // Cleared at the start of each pass, so the printed count is that of one pass and not a
        // sum over all of them.
        rows = 0;
        while (stmt.Next()) {
            for (const int index : std::as_const(indexes)) {
                int length = 0;
                stmt.ColumnUtf8(index, &length);
                bytes += size_t(length);
            }
            ++rows;
        }
        g_checksum = bytes;
    };

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("list.html"));
    bool ok = true;
    // In turns, so that the machine's load hits both alike.
    const std::vector<double> ms = BenchSupport::InterleavedMedians(5, {readRaw, [&] {
        // The write stands before "&& ok", so it runs in every pass even after a failure, while a
        // single failure keeps ok false to the end.
        ok = WriteHtmlList(db.get(), columns, 1, out, order, false, ItemFilter()) && ok;
    }});
    const double raw = ms[0], html = ms[1];
    std::printf("rows %lld, 6 columns, file %.1f MB%s\n", static_cast<long long>(rows),
                double(QFileInfo(out).size()) / 1e6, ok ? "" : " (WRITE FAILED)");
    std::printf("raw reading %8.1f ms\n", raw);
    BenchSupport::Report(QStringLiteral("HTML table"), html, raw, 2);
    // A failed write still prints its figures, marked as failed, and shows in the exit code.
    return ok ? 0 : 1;
}
