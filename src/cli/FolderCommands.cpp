// Importing a folder of music files, one post per album.
#include "ImportCommand.h"

#include "musicfolder/FolderImport.h"

namespace {

int ImportFolderCommand(const CliCommand &self, CliContext &context)
{
    FolderImportPlan plan;
    return RunImportCommand(self, context, plan, [&plan](CDatabase *db, const QString &folder, QString &summary, QString &error) {
        if (PlanFolderImport(db, folder, plan, error) != ScanOutcome::Done)
            return false;
        summary = FolderImportSummary(plan, true);
        return true;
    });
}

} // namespace

void RegisterFolderCommands(CliCommandTable &table)
{
    RegisterCommand(table, QStringLiteral("import-folder"), QStringLiteral("import-folder FILE DIR [--dry-run] [--all]"),
                    &ImportFolderCommand);
}
