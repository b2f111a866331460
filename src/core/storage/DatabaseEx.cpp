/*
 * Changes and counts single rows by flag, compacts the catalog and words the error reports. Table
 * and column names are checked and then placed in the SQL text, while ids and flags are bound as
 * parameters. An engine failure goes through CALYX_REPORT_DAO_ERROR to the message sink before the
 * method returns false or -1; a null database or a refused name returns the same value without a
 * report.
 */
#include "storage/DatabaseEx.h"

#include "storage/SqlText.h"
#include "support/MessageSink.h"

#include <QFileInfo>

namespace {

qint64 FileSize(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() ? info.size() : 0;
}

bool RunFlagUpdate(CDatabase *db, qint32 id, const QString &table, const QString &idColumn,
                   const QString &deletedColumn, int flag)
{
    // Names cannot be bound as parameters, so each must pass as an identifier before it is put
    // into the statement.
    if (!db || !IsSqlIdentifier(table) || !IsSqlIdentifier(idColumn) || !IsSqlIdentifier(deletedColumn))
        return false;
    CStatement stmt = db->Prepare(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, deletedColumn, idColumn));
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    stmt.BindInt(1, flag);
    stmt.BindInt(2, id);
    if (!stmt.Execute()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    // The engine counts matched rows even when the flag already had that value, so repeating a
    // delete still succeeds; an id that matches no row gives 0 and so false, without a report.
    return db->Changes() == 1;
}

} // namespace

void CDatabaseEx::CloseDatabase(std::unique_ptr<CDatabase> &db)
{
    db.reset();
}

bool CDatabaseEx::CompactCatalog(CDatabase *db)
{
    // VACUUM fails inside an open transaction, so the caller must have none on this connection.
    if (!db || db->FileName().isEmpty())
        return false;
    const qint64 before = FileSize(db->FileName());
    // VACUUM rebuilds the file in one transaction: a failure leaves it as it was.
    if (!db->Execute(QStringLiteral("VACUUM"))) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    const qint64 after = FileSize(db->FileName());
    MessageSink().ShowMessage(MessageKind::Information,
                              before == after ? QStringLiteral("The size remained unchanged.")
                                              : QStringLiteral("The size decreased by %1 bytes.").arg(before - after));
    return true;
}

bool CDatabaseEx::SetRecordDeleted(CDatabase *db, qint32 id, const QString &table, const QString &idColumn,
                                   const QString &deletedColumn, bool permanent)
{
    if (!permanent)
        return RunFlagUpdate(db, id, table, idColumn, deletedColumn, 1);
    // The deleted column is not checked here because the DELETE does not use it.
    if (!db || !IsSqlIdentifier(table) || !IsSqlIdentifier(idColumn))
        return false;
    CStatement stmt = db->Prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, idColumn));
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    stmt.BindInt(1, id);
    if (!stmt.Execute()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return false;
    }
    return db->Changes() == 1;
}

bool CDatabaseEx::RestoreRecord(CDatabase *db, qint32 id, const QString &table, const QString &idColumn,
                                const QString &deletedColumn)
{
    return RunFlagUpdate(db, id, table, idColumn, deletedColumn, 0);
}

qint64 CDatabaseEx::CountFlagged(CDatabase *db, const QString &table, const QString &flagColumn, bool flag)
{
    if (!db || !IsSqlIdentifier(table) || !IsSqlIdentifier(flagColumn))
        return -1;
    // A row whose flag is NULL equals neither 0 nor 1, so it is in neither count.
    CStatement stmt = db->Prepare(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, flagColumn));
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return -1;
    }
    stmt.BindInt(1, flag ? 1 : 0);
    // COUNT(*) gives one row even for an empty table, so no row here means a failure, not zero.
    if (!stmt.Next()) {
        CALYX_REPORT_DAO_ERROR(db->ErrorText());
        return -1;
    }
    return stmt.ColumnInt(0);
}

QString CDatabaseEx::FormatDaoError(const QString &message, int line, const char *file)
{
    // The compiler's name for the file depends on the machine and folder it was built in; the
    // report names it within the source tree, from its "src/" on.
    QString source = QString::fromUtf8(file);
    // The last match counts, so an outer folder also named src does no harm:
    // "/src/app/src/core/A.cpp" becomes "src/core/A.cpp". A path without a match stays whole.
    const qsizetype tree = source.lastIndexOf(QStringLiteral("/src/"));
    if (tree >= 0)
        source = source.mid(tree + 1);
    // All four values go in with one arg call, so a "%2" inside the engine's message is not taken
    // for a placeholder.
    return QStringLiteral("%1\r\n\r\n%2\r\nLine: %3\r\nFile: %4")
        .arg(message.left(255), QString(68, QLatin1Char('-')), QString::number(line), source);
}

void CDatabaseEx::ReportDaoError(const QString &message, int line, const char *file)
{
    MessageSink().ShowMessage(MessageKind::Error, FormatDaoError(message, line, file));
}
