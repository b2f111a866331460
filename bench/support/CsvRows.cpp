/*
 * Generates a synthetic collection export in which each row follows from its index alone, so any
 * range can be built separately and the same row count gives the same bytes. WriteCsvExport writes
 * the header, then asks CsvExportRows for consecutive ranges and holds one range in memory at a
 * time.
 */
#include "CsvRows.h"

#include <QFile>
#include <algorithm>

namespace BenchSupport {

namespace {

const char *const kFormats[] = {"\"2xCD, Comp\"", "\"7\"\", Single\"", "\"Vinyl, LP, Album\"", "CD"};
const char *const kConditions[] = {"Mint (M)", "Near Mint (NM or M-)", "Very Good Plus (VG+)", "Very Good (VG)",
                                   "Good Plus (G+)", "Good (G)", "Fair (F)", "Poor (P)"};

} // namespace

const QByteArray kCsvExportHeader =
    "Catalog#,Artist,Title,Label,Format,Rating,Released,release_id,CollectionFolder,Date Added,"
    "Collection Media Condition,Collection Sleeve Condition,Collection Notes\n";

QByteArray CsvExportRows(int from, int to)
{
    QByteArray csv;
    for (int i = from; i < to; ++i) {
        // Row 10001 gives Artist 1 (2), Label 1, the 7" single, rating 5, year 2001 and release id
        // 110001. The quoted fields carry commas and doubled quotes, so splitting on commas alone
        // breaks them.
        csv += "\"CAT " + QByteArray::number(i) + ", B\",Artist " + QByteArray::number(i % 10000) + " (2),Album "
            + QByteArray::number(i) + ",\"Label " + QByteArray::number(i % 500) + ", Other\","
            + kFormats[i % 4] + ',' + QByteArray::number(i % 6) + ',' + QByteArray::number(1960 + i % 60) + ','
            + QByteArray::number(100000 + i) + ",Uncategorized,2019-03-15 10:22:31," + kConditions[i % 8] + ','
            + kConditions[(i + 3) % 8] + ",\"Bought at the fair, \"\"mint\"\" sleeve\"\n";
    }
    return csv;
}

bool WriteCsvExport(const QString &path, int rows)
{
    QFile file(path);
    bool written = file.open(QIODevice::WriteOnly) && file.write(kCsvExportHeader) > 0;
    // 25,000 rows go out as 0-10000, 10000-20000 and 20000-25000. A failed write ends the loop
    // through written; zero rows leave just the header.
    for (int from = 0; written && from < rows; from += 10000)
        written = file.write(CsvExportRows(from, std::min(rows, from + 10000))) > 0;
    return written && file.flush();
}

} // namespace BenchSupport
