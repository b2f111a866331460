#include "ImportCommand.h"

#include "CliCatalog.h"

#include "import/ImportPlan.h"
#include "settings/Settings.h"
#include "storage/DatabaseEx.h"

int RunImportCommand(const CliCommand &self, CliContext &context, const ImportPlan &plan, const ImportPlanner &planner)
{
    QStringList args = context.args;
    const bool dryRun = args.removeAll(QStringLiteral("--dry-run")) > 0;
    const bool all = args.removeAll(QStringLiteral("--all")) > 0;
    if (args.size() != 2)
        return CliUsageError(self);
    std::unique_ptr<CDatabase> db;
    const bool opened = dryRun ? OpenCatalog(context, args.at(0), db) : OpenCatalogToChange(context, args.at(0), db);
    if (!opened)
        return CLI_FAILED;
    QString summary;
    QString error;
    if (!planner(db.get(), args.at(1), summary, error))
        return CliFail(error);
    if (dryRun) {
        CliPrint(summary);
        return CLI_OK;
    }
    // Counts only for an import that happened; a cover that cannot be copied is reported on
    // stderr as it fails.
    const int reported = CliMessagesShown();
    const qint64 imported = RunImport(db.get(), plan, all, CSettings().ImagePath());
    if (imported < 0)
        return CliFailUnlessReported(reported,
                                     QStringLiteral("The import into %1 failed; nothing was imported.").arg(args.at(0)));
    CliPrint(summary);
    CliPrint(QStringLiteral("%1 imported").arg(imported));
    return CLI_OK;
}
