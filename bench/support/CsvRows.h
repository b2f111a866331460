#pragma once

#include <QByteArray>
#include <QString>

namespace BenchSupport {

// The header of the collection export the CSV benchmarks import.
extern const QByteArray kCsvExportHeader;
// The rows [from, to) of that export: quoted fields, Discogs names and formats, dates.
QByteArray CsvExportRows(int from, int to);
// The header and rows [0, rows) written to path a part at a time; false when it cannot be.
bool WriteCsvExport(const QString &path, int rows);

} // namespace BenchSupport
