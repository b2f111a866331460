#pragma once

#include "storage/Database.h"
#include "storage/ItemColumns.h"
#include "storage/ItemFilter.h"
#include "storage/RowSink.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

// The one place that talks to the engine on behalf of the program. Holds no state: every
// operation gets the database as an argument. Table and column names passed in are the
// program's own identifiers; user values only ever reach SQL as bound parameters.
class CDatabaseEx
{
public:
    virtual ~CDatabaseEx() = default;

    // Opens an existing catalog with its password (empty: an unencrypted file). Replaces whatever
    // db held; on failure db is null and the engine's message went to the message sink in the
    // one error format. A missing file is not created; nothing is written to the file.
    static bool OpenDatabase(std::unique_ptr<CDatabase> &db, const QString &path, const QString &password);
    // The same without the report: false with the message, and wrongKey set when the file is
    // an encrypted catalog that the password does not open.
    static bool TryOpenDatabase(std::unique_ptr<CDatabase> &db, const QString &path, const QString &password,
                                QString *message, bool *wrongKey);
    static void CloseDatabase(std::unique_ptr<CDatabase> &db);
    // Compacts the catalog in place and tells how the size changed. False when the engine fails
    // (the catalog stays as it was and open). Asking the user first is the caller's business.
    static bool CompactCatalog(CDatabase *db);

    // Sets the deleted flag of one row, or removes the row when permanent.
    static bool SetRecordDeleted(CDatabase *db, qint32 id, const QString &table, const QString &idColumn,
                                 const QString &deletedColumn, bool permanent);
    static bool RestoreRecord(CDatabase *db, qint32 id, const QString &table, const QString &idColumn,
                              const QString &deletedColumn);
    // Rows whose flag column is set (or not); -1 on failure.
    static qint64 CountFlagged(CDatabase *db, const QString &table, const QString &flagColumn, bool flag);

    // base + " WHERE deleted = 0|1 [AND (filter)] [ORDER BY order]" with the filter's values as
    // parameters. False (and query untouched) when the order or the filter names an unknown
    // column.
    static bool BuildItemQuery(ItemQuery &query, const QString &base, const QString &order, bool deleted,
                               const ItemFilter &filter);
    // Runs the item query and writes every row to the sink: the id column's value and the
    // requested result columns rendered by VariantToText. Failures are reported in the one
    // error format; the sink may then have received some rows.
    static bool FillRecordList(CDatabase *db, IRowSink &sink, const QString &base, const QString &idColumn,
                               const QString &order, bool deleted, const ItemFilter &filter,
                               const QStringList &resultColumns);

    // The display text of one value of the given kind: NULL empty, integers "%d", reals "%.2f",
    // dates date-only in the default locale's short format, yes/no "Yes"/"No", text as it is.
    static QString VariantToText(const QVariant &value, FieldKind kind);
    // The same for a column of the current row, by its declared type.
    static QString VariantToText(const CStatement &stmt, int column);
    // The same with the column's kind already known (the list fill decides it once per column).
    static QString ColumnToText(const CStatement &stmt, int column, FieldKind kind);
    static FieldKind KindOfDeclType(const QString &declType);

    // Field reads by result-column name on the current row; they never report.
    // An integer or yes/no value, else -1.
    static qint32 GetFieldLong(const CStatement &stmt, const QString &column);
    // A stored date, else the zero date.
    static QDateTime GetFieldDate(const CStatement &stmt, const QString &column);
    static QString GetFieldText(const CStatement &stmt, const QString &column);

    // "%s\r\n\r\n" + 68 dashes + "\r\nLine: %d\r\nFile: %s" to the message sink, as an error.
    static void ReportDaoError(const QString &message, int line, const char *file);
    static QString FormatDaoError(const QString &message, int line, const char *file);
};

#define CALYX_REPORT_DAO_ERROR(message) CDatabaseEx::ReportDaoError((message), __LINE__, __FILE__)
