/*
 * Finds the first table or column that a database lacks, by comparing it with a reference catalog
 * built in memory. Both sides are read by ReadTables, so they are described in the same way. The
 * comparison runs one way: tables and columns that only the checked database has are ignored. An
 * engine error on either side becomes a failure, apart from the text that names a missing part.
 */
#include "storage/CatalogContent.h"

#include "storage/Database.h"
#include "storage/Schema.h"

#include <QHash>
#include <QStringList>
#include <algorithm>

namespace {

using TableColumns = QList<QPair<QString, QStringList>>;

// Table names in creation order, each with its column names; false on an engine error.
bool ReadTables(CDatabase &db, TableColumns *tables, QString *error)
{
    CStatement names = db.Prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    QStringList tableNames;
    while (names.Next())
        tableNames << names.ColumnText(0);
    // Next() ends the loop on an error as well as after the last row, so this check keeps a list
    // that was cut short from passing as complete.
    if (!names.IsValid() || names.Failed()) {
        *error = db.ErrorText();
        return false;
    }
    names = CStatement();
    for (const QString &table : std::as_const(tableNames)) {
        // The name comes from the file; quoted as an identifier, never run as SQL of its own.
        QString quoted = table;
        // A quote in the name is doubled, so that it cannot end the identifier early: a"b becomes
        // "a""b".
        quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        CStatement info = db.Prepare(QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted));
        QStringList columns;
        while (info.Next())
            columns << info.ColumnText(1);
        if (!info.IsValid() || info.Failed()) {
            *error = db.ErrorText();
            return false;
        }
        tables->append({table, columns});
    }
    return true;
}

// What a new catalog of the version holds, built in memory from the same SQL.
bool ReferenceTables(int version, const SchemaVersion::StepList &steps, TableColumns *tables, QString *error)
{
    std::unique_ptr<CDatabase> reference = CDatabase::Open(QStringLiteral(":memory:"), QString(), true, error);
    if (!reference)
        return false;
    // The first step leads from the base version to the next, so base + 2 takes two steps. A
    // version below the base takes none, and one beyond the last step takes them all.
    const auto count = size_t(std::clamp(version - SchemaVersion::kBaseVersion, 0, int(steps.size())));
    const SchemaVersion::StepList upToVersion(steps.begin(), steps.begin() + count);
    if (!reference->Execute(QString::fromUtf8(kCatalogSchemaSql))
        || !SchemaVersion::ApplySteps(*reference, SchemaVersion::kBaseVersion, upToVersion, error)) {
        // Execute is not given the error text, so when the base SQL fails the message has to come
        // from the connection.
        if (error->isEmpty())
            *error = reference->ErrorText();
        return false;
    }
    return ReadTables(*reference, tables, error);
}

} // namespace

namespace CatalogContent {

CResult<QString> Missing(CDatabase &db, int version, const SchemaVersion::StepList &steps)
{
    TableColumns wanted;
    TableColumns present;
    QString engineError;
    if (!ReferenceTables(version, steps, &wanted, &engineError) || !ReadTables(db, &present, &engineError))
        return CResult<QString>::Failure(engineError);
    // Keyed by lower-case name because SQLite ignores ASCII case in table names; the column check
    // below ignores case too.
    QHash<QString, QStringList> byName;
    for (const auto &table : std::as_const(present))
        byName.insert(table.first.toLower(), table.second);
    for (const auto &table : std::as_const(wanted)) {
        const auto found = byName.constFind(table.first.toLower());
        if (found == byName.constEnd())
            return QStringLiteral("the table %1 is missing").arg(table.first);
        for (const QString &column : table.second) {
            if (!found->contains(column, Qt::CaseInsensitive))
                return QStringLiteral("the table %1 has no column %2").arg(table.first, column);
        }
    }
    // An empty text is the success result, distinct from a Failure.
    return QString();
}

} // namespace CatalogContent
