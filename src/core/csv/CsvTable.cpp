/*
 * Builds the whole table in memory, header first, then writes it through a QSaveFile, which keeps
 * the data in a temporary file until commit.
 */
#include "csv/CsvTable.h"

#include "csv/CsvFile.h"

#include <QSaveFile>

namespace {

void AppendRow(QByteArray &bytes, const QStringList &cells)
{
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            bytes += ',';
        const QByteArray cell = cells.at(i).toUtf8();
        AppendCsvField(bytes, cell.constData(), cell.size());
    }
    bytes += "\r\n";
}

} // namespace

bool WriteCsvTable(const QString &path, const QStringList &header, const QVector<QStringList> &rows, QString *error)
{
    QByteArray bytes("\xEF\xBB\xBF");
    AppendRow(bytes, header);
    for (const QStringList &row : rows)
        AppendRow(bytes, row);
    QSaveFile file(path);
    // The chain ends at the first failure, so a short write never reaches commit() and the target
    // stays untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}
