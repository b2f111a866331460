#include "ImportCommand.h"

#include "CliCatalog.h"
#include "import/ImportPlan.h"
#include "settings/Settings.h"

int RunImportCommand(const CliCommand &self, CliContext &context, const ImportPlan &plan, const ImportPlanner &planner)
{
    QStringList args = context.args;
    const bool dryRun = args.removeAll(QStringLiteral("--dry-run")) > 0;
    const bool all = args.removeAll(QStringLiteral("--all")) > 0;
    if (args.size() != 2)
        return CliUsageError(self);
    std::unique_ptr<CDatabase> db;
    if (!OpenCatalogToImport(context, args.at(0), dryRun, db))
        return CLI_FAILED;
    QString summary;
    QString error;
    if (!planner(db.get(), args.at(1), summary, error))
        return CliFail(error);
    // A cover that cannot be copied is reported on stderr as it fails.
    return FinishImport(args.at(0), summary, dryRun,
                        [&] { return RunImport(db.get(), plan, all, CSettings().ImagePath()); });
}
