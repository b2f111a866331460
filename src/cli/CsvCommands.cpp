// The CSV commands: importing a collection export or any CSV with a header, exporting the list.
#include "CliCatalog.h"
#include "CliCommand.h"
#include "ColumnChoice.h"
#include "ListScope.h"

#include "csv/CsvExport.h"
#include "csv/CsvImport.h"
#include "storage/DatabaseEx.h"

namespace {

int ImportCsvCommand(const CliCommand &self, CliContext &context)
{
    QStringList args = context.args;
    const bool dryRun = args.removeAll(QStringLiteral("--dry-run")) > 0;
    const bool all = args.removeAll(QStringLiteral("--all")) > 0;
    QString encodingName;
    CsvEncoding encoding = CsvEncoding::Automatic;
    if (!CliTakeOption(args, QStringLiteral("--encoding"), encodingName) || args.size() != 2
        || (!encodingName.isEmpty() && !CsvEncodingFromName(encodingName, &encoding)))
        return CliUsageError(self);
    const QString csvPath = args.at(1);
    std::unique_ptr<CDatabase> db;
    if (!OpenCatalogToImport(context, args.at(0), dryRun, db))
        return CLI_FAILED;
    // A row at a time: a file of a million rows is never held whole.
    CsvFilePlan plan;
    QString error;
    if (!PlanCsvFile(db.get(), csvPath, encoding, plan, &error))
        return CliFail(QStringLiteral("%1: %2").arg(csvPath, error));
    const QString counts = QStringLiteral("%1 new, %2 duplicates").arg(plan.newCount).arg(plan.duplicateCount);
    return FinishImport(args.at(0), counts, dryRun, [&] { return RunCsvFileImport(db.get(), plan, all); });
}

// Options are parsed before the catalog is opened, so a mistyped option is reported without
// touching FILE or OUT.
int ExportCsvCommand(const CliCommand &self, CliContext &context)
{
    if (context.args.size() < 2)
        return CliUsageError(self);
    // Starts from the order in the settings; an --order among the options replaces it.
    ListScope scope = DefaultListScope();
    QVector<ColumnInfo> columns;
    // mid(2) skips FILE and OUT. CLI_OK is 0, so the branch is entered for error statuses alone,
    // which have already been reported.
    if (const int status = ParseListOutputOptions(self, context.args.mid(2), scope, columns))
        return status;
    std::unique_ptr<CDatabase> db;
    if (!CDatabaseEx::OpenDatabase(db, context.args.at(0), context.password))
        return CLI_FAILED;
    if (!ExportCsv(db.get(), columns, scope.filter, scope.order, scope.recycle, context.args.at(1)))
        return CliFail(QStringLiteral("The list could not be written to %1.").arg(context.args.at(1)));
    return CLI_OK;
}

} // namespace

void RegisterCsvCommands(CliCommandTable &table)
{
    RegisterCommand(table, QStringLiteral("import-csv"), QStringLiteral("import-csv FILE CSV [--dry-run] [--all] [--encoding utf-8|windows-1252|utf-16]"),
                    &ImportCsvCommand);
    RegisterCommand(table, QStringLiteral("export-csv"),
                    QStringLiteral("export-csv FILE OUT [--columns a,b,c] [--where field=value]... "
                                   "[--contains field=value]... [--or] [--order TEXT] [--recycle]"),
                    &ExportCsvCommand);
}
