// The commands for other collection programs' files: importing one, exporting to Tellico.
#include "CliCommand.h"
#include "ImportCommand.h"
#include "ListScope.h"

#include "collection/CollectionImport.h"
#include "collection/TellicoExport.h"
#include "settings/Settings.h"
#include "storage/DatabaseEx.h"

namespace {

int ImportCollectionCommand(const CliCommand &self, CliContext &context)
{
    ImportPlan plan;
    return RunImportCommand(self, context, plan, [&plan](CDatabase *db, const QString &file, QString &summary, QString &error) {
        CollectionFormat format = CollectionFormat::Unknown;
        if (!PlanCollectionImport(db, file, plan, format, &error)) {
            error = QStringLiteral("%1: %2 Nothing was imported.").arg(file, error);
            return false;
        }
        summary = QStringLiteral("%1: %2 new, %3 duplicates")
                      .arg(CollectionFormatName(format))
                      .arg(plan.newCount)
                      .arg(plan.duplicateCount);
        return true;
    });
}

int ExportTellicoCommand(const CliCommand &self, CliContext &context)
{
    if (context.args.size() < 2)
        return CliUsageError(self);
    ListScope scope = DefaultListScope();
    QString error;
    if (!ParseScopeOptions(context.args.mid(2), scope, &error, [](const QString &, QStringList &) { return false; }))
        return CliUsageError(self);
    if (!error.isEmpty())
        return CliBadInput(error);
    std::unique_ptr<CDatabase> db;
    if (!CDatabaseEx::OpenDatabase(db, context.args.at(0), context.password))
        return CLI_FAILED;
    if (!ExportTellico(db.get(), scope.filter, scope.order, scope.recycle, context.args.at(1), CSettings().ImagePath()))
        return CliFail(QStringLiteral("The export to %1 failed.").arg(context.args.at(1)));
    return CLI_OK;
}

} // namespace

void RegisterCollectionCommands(CliCommandTable &table)
{
    RegisterCommand(table, QStringLiteral("import-collection"),
                    QStringLiteral("import-collection FILE SOURCE [--dry-run] [--all]"), &ImportCollectionCommand);
    RegisterCommand(table, QStringLiteral("export-tellico"),
                    QStringLiteral("export-tellico FILE OUT [--where field=value]... [--contains field=value]... "
                                   "[--or] [--order TEXT] [--recycle]"),
                    &ExportTellicoCommand);
}
