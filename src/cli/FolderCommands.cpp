// Importing a folder of music files, one post per album.
#include "CliCommand.h"

#include "musicfolder/FolderImport.h"
#include "settings/Settings.h"
#include "storage/DatabaseEx.h"

namespace {

int ImportFolderCommand(const CliCommand &self, CliContext &context)
{
    QStringList args = context.args;
    const bool dryRun = args.removeAll(QStringLiteral("--dry-run")) > 0;
    const bool all = args.removeAll(QStringLiteral("--all")) > 0;
    if (args.size() != 2)
        return CliUsageError(self);
    std::unique_ptr<CDatabase> db;
    if (!CDatabaseEx::OpenDatabase(db, args.at(0), context.password))
        return CLI_FAILED;
    FolderImportPlan plan;
    QString error;
    if (PlanFolderImport(db.get(), args.at(1), plan, error) != ScanOutcome::Done)
        return CliFail(error);
    CliPrint(FolderImportSummary(plan, true));
    if (dryRun)
        return CLI_OK;
    // A cover that cannot be copied is reported on stderr as it fails.
    const qint64 imported = RunImport(db.get(), plan, all, CSettings().ImagePath());
    if (imported < 0)
        return CliFail(QStringLiteral("The import into %1 failed; nothing was imported.").arg(args.at(0)));
    CliPrint(QStringLiteral("%1 imported").arg(imported));
    return CLI_OK;
}

} // namespace

void RegisterFolderCommands(CliCommandTable &table)
{
    RegisterCommand(table, QStringLiteral("import-folder"), QStringLiteral("import-folder FILE DIR [--dry-run] [--all]"),
                    &ImportFolderCommand);
}
