/*
 * Runs the item query for the given columns and streams its rows to disk as CSV. ExportCsv binds
 * the filter's values, finds each column's place in the result, then lets AppendCell add cell
 * after cell to a buffer that is written out whenever it has grown large enough. The output goes
 * through a QSaveFile, so a return before the commit drops what was written so far.
 */
#include "csv/CsvExport.h"

#include "csv/CsvFile.h"
#include "storage/CatalogDate.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"

#include <QSaveFile>

namespace {

// Also the number of rows that may pass before a cancel is noticed.
constexpr qint64 kProgressStep = 1000;
constexpr qsizetype kFlushSize = 256 * 1024;

// The catalog's values for "not set" (kYearNotSet and the zero date), written as empty cells
// (and read back as not set).
const QByteArray &ZeroDateText()
{
    static const QByteArray text = CatalogDate::ToStorage(CatalogDate::Zero()).toUtf8();
    return text;
}

// One exported column: where the query has it and how it is written.
struct ExportColumn
{
    int index;
    FieldKind kind;
    bool year; // the recording year, whose 1900 means "not set"
};

void AppendCell(QByteArray &line, const CStatement &stmt, const ExportColumn &column)
{
    // Only the cell's content is left out; the caller writes the commas, so the row keeps its
    // number of fields.
    if (stmt.ColumnIsNull(column.index))
        return;
    switch (column.kind) {
    case FieldKind::Integer:
        if (!column.year || stmt.ColumnInt(column.index) != kYearNotSet)
            line += QByteArray::number(stmt.ColumnInt(column.index));
        return;
    // 12.5 becomes 12.50, with a point whatever the user's locale.
    case FieldKind::Real: line += QByteArray::number(stmt.ColumnDouble(column.index), 'f', 2); return;
    case FieldKind::Boolean: line += stmt.ColumnInt(column.index) != 0 ? "Yes" : "No"; return;
    case FieldKind::Date:
    case FieldKind::Text: {
        int length = 0;
        const char *text = stmt.ColumnUtf8(column.index, &length);
        if (column.kind == FieldKind::Date && QByteArrayView(text, length) == ZeroDateText())
            return;
        // Only text and dates need the quoting; the numbers and Yes/No written above hold no
        // comma, quote or line break.
        AppendCsvField(line, text, length);
        return;
    }
    }
}

} // namespace

bool ExportCsv(CDatabase *db, const QVector<ColumnInfo> &columns, const ItemFilter &filter, const QString &order,
               bool recycle, const QString &path, const ExportProgress &progress)
{
    if (!db)
        return false;
    QStringList fields;
    for (const ColumnInfo &column : columns)
        fields << column.field;
    ItemQuery query;
    if (!CDatabaseEx::BuildItemQuery(query, CMusicRecord().GetListQuery(fields, order, filter), order, recycle,
                                     filter))
        return false;
    CStatement stmt = db->Prepare(query.sql);
    // Parameters count from 1, the list of values from 0.
    for (int i = 0; stmt.IsValid() && i < query.values.size(); ++i)
        stmt.BindValue(i + 1, query.values.at(i));
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    QVector<ExportColumn> exported;
    QByteArray buffer("\xEF\xBB\xBF");
    for (int i = 0; i < columns.size(); ++i) {
        const ItemColumn *known = ItemColumns::Find(columns.at(i).field);
        const int index = stmt.ColumnIndex(columns.at(i).field);
        // The place is looked up by name, so the result's order need not be that of columns. A
        // column that is unknown or not in the result ends the export before the file is opened.
        if (!known || index < 0)
            return false;
        exported.append(ExportColumn{index, known->kind, columns.at(i).field == QLatin1String("year")});
        const QByteArray title = columns.at(i).title.toUtf8();
        if (i > 0)
            buffer += ',';
        AppendCsvField(buffer, title.constData(), title.size());
    }
    buffer += "\r\n";

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The total is -1 because the number of rows is not known until the last one is read.
    if (progress && !progress(0, -1))
        return false;
    buffer.reserve(kFlushSize + 4096);
    qint64 done = 0;
    while (stmt.Next()) {
        for (int i = 0; i < exported.size(); ++i) {
            if (i > 0)
                buffer += ',';
            AppendCell(buffer, stmt, exported.at(i));
        }
        buffer += "\r\n";
        // Tested after whole rows, so the buffer may pass the limit by part of a row.
        if (buffer.size() >= kFlushSize) {
            if (file.write(buffer) != buffer.size())
                return false;
            buffer.clear();
        }
        ++done;
        if (progress && done % kProgressStep == 0 && !progress(done, -1))
            return false;
    }
    // The loop also ends when a read fails; without this test a file cut short would replace the
    // old one.
    if (stmt.Failed()) {
        CALYX_REPORT_DAO_ERROR(stmt.ErrorText());
        return false;
    }
    // Writes what is left below the limit; for a short list this is the only write, header
    // included.
    if (file.write(buffer) != buffer.size())
        return false;
    // Progress is asked once more before the commit, so a cancel here still keeps the old file.
    // For 2500 rows it is called with 0, 1000, 2000 and 2500.
    return (!progress || progress(done, done)) && file.commit();
}
