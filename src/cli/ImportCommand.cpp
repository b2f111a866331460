#include "ImportCommand.h"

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
    if (!CDatabaseEx::OpenDatabase(db, args.at(0), context.password))
        return CLI_FAILED;
    QString summary;
    QString error;
    if (!planner(db.get(), args.at(1), summary, error))
        return CliFail(error);
    CliPrint(summary);
    if (dryRun)
        return CLI_OK;
    // A cover that cannot be copied is reported on stderr as it fails.
    const qint64 imported = RunImport(db.get(), plan, all, CSettings().ImagePath());
    if (imported < 0)
        return CliFail(QStringLiteral("The import into %1 failed; nothing was imported.").arg(args.at(0)));
    CliPrint(QStringLiteral("%1 imported").arg(imported));
    return CLI_OK;
}
