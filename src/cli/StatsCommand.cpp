// "stats": the collection's figures for the list's scope, as tab-separated lines.
#include "CliCommand.h"
#include "ListScope.h"

#include "stats/CollectionStats.h"
#include "storage/DatabaseEx.h"

namespace {

int Stats(const CliCommand &self, CliContext &context)
{
    if (context.args.isEmpty())
        return CliUsageError(self);
    ListScope scope = DefaultListScope();
    QString by, error;
    // Takes the one option that stats adds to the scope options; a false, also for a missing
    // value, leads to the usage error.
    const bool parsed = ParseScopeOptions(context.args.mid(1), scope, &error, [&by](const QString &option, QStringList &rest) {
        return option == QLatin1String("--by") && TakeOptionValue(rest, by);
    });
    if (!parsed)
        return CliUsageError(self);
    if (!error.isEmpty())
        return CliBadInput(error);
    // A null by means that --by was not given, which selects the totals below. With the option
    // given, a null dimension means an unknown name, and the message lists the valid ones before
    // the catalog is opened.
    const GroupDimensionInfo *dimension = by.isNull() ? nullptr : ItemGroups::Find(by);
    if (!by.isNull() && !dimension)
        return CliBadInput(QStringLiteral("unknown grouping: %1 (one of %2)").arg(by, ItemGroups::Names().join(QLatin1Char('|'))));

    std::unique_ptr<CDatabase> db;
    if (!CDatabaseEx::OpenDatabase(db, context.args.at(0), context.password))
        return CLI_FAILED;
    const StatScope statScope{scope.filter, scope.recycle};
    // Without a grouping the command prints name and value pairs and ends here.
    if (!dimension) {
        StatTotals totals;
        if (!CollectionStats::Totals(db.get(), statScope, totals))
            return CLI_FAILED;
        for (const auto &line : CollectionStats::TotalLines(totals))
            CliPrint(line.first + QLatin1Char('\t') + line.second);
        return CLI_OK;
    }
    QVector<StatGroup> groups;
    if (!CollectionStats::GroupPosts(db.get(), statScope, dimension->dimension, groups))
        return CLI_FAILED;
    // Prints name, number of posts and value, separated by tabs. The value is kept in cents and
    // becomes money text only here. The const view keeps the loop from detaching the Qt container.
    for (const StatGroup &group : std::as_const(groups))
        CliPrint(QStringLiteral("%1\t%2\t%3").arg(group.name).arg(group.posts).arg(CollectionStats::MoneyText(group.valueCents)));
    return CLI_OK;
}

} // namespace

void RegisterStatsCommand(CliCommandTable &table)
{
    // The grouping names come from the same list as the error message in Stats, so a new grouping
    // shows up in both.
    RegisterCommand(table, QStringLiteral("stats"),
                    QStringLiteral("stats FILE [--by %1] [--where field=value]... [--contains field=value]... [--or] "
                                   "[--recycle]")
                        .arg(ItemGroups::Names().join(QLatin1Char('|'))),
                    &Stats);
}
