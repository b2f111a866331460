// "set": changes fields of many posts at once, chosen by id or as a search finds them.
#include "CliCatalog.h"
#include "CliCommand.h"
#include "ListScope.h"

#include "storage/ItemChange.h"
#include "storage/MusicRecord.h"

namespace {

// Gathers the ids of the found posts and ignores the cells; Set asks for no columns when it uses
// this sink.
class CIdSink final : public IRowSink
{
public:
    QVector<qint32> ids;
    void AddRow(qint32 id, const QString *, int) override { ids << id; }
};

// The words after FILE may come in mixed order and are sorted by their form. Ids and a search
// exclude each other: the comparison of the two isEmpty() results is true when both are missing
// and also when both are given, and either case is a usage error.
int Set(const CliCommand &self, CliContext &context)
{
    QStringList args = context.args;
    if (args.size() < 2)
        return CliUsageError(self);
    const QString path = args.takeFirst();
    ListScope scope = DefaultListScope();
    QVector<qint32> ids;
    ItemChange change;
    while (!args.isEmpty()) {
        const QString word = args.takeFirst();
        qint32 id = -1;
        if (word.startsWith(QLatin1String("--"))) {
            // The command has no dashed options of its own, so NotMine is as wrong as Bad.
            if (TakeScopeOption(word, args, scope) != ScopeOption::Taken)
                return CliUsageError(self);
        } else if (ParseId(word, &id)) {
            ids << id;
        } else if (const qsizetype equals = word.indexOf(QLatin1Char('=')); equals > 0) {
            // Splits at the first equals sign: "title=a=b" sets title to "a=b", and "title=" sets
            // it to empty text. A word that starts with the sign has no field name and is refused.
            change.fields.append({word.left(equals), word.mid(equals + 1)});
        } else {
            return CliUsageError(self);
        }
    }
    // Never the whole catalog by accident: the posts are named, or a search chooses them.
    if (change.fields.isEmpty() || (ids.isEmpty() == scope.filter.patterns.isEmpty()))
        return CliUsageError(self);
    QString error = CheckListScope(scope);
    if (!error.isEmpty() || !CheckItemChange(change, &error))
        return CliBadInput(error);

    std::unique_ptr<CDatabase> db;
    if (!OpenCatalogToChange(context, path, db))
        return CLI_FAILED;
    // The search runs to its end before anything is changed, so a change to a field that the
    // filter tests cannot alter which posts are found.
    if (ids.isEmpty()) {
        CIdSink found;
        if (!CMusicRecord().FillItemList(db.get(), found, QString(), scope.recycle, scope.filter, {}))
            return CLI_FAILED;
        ids = found.ids;
    }
    const qint64 changed = ApplyItemChange(db.get(), ids, change, &error);
    // Only a negative count is a failure. Zero is a valid result and prints "0 posts changed".
    if (changed < 0)
        return CliFail(QStringLiteral("Nothing was changed: %1").arg(error));
    CliPrint(changed == 1 ? QStringLiteral("1 post changed") : QStringLiteral("%1 posts changed").arg(changed));
    return CLI_OK;
}

} // namespace

void RegisterSetCommand(CliCommandTable &table)
{
    RegisterCommand(table, QStringLiteral("set"),
                    QStringLiteral("set FILE (ID... | --where field=value... [--contains field=value...] [--or]) "
                                   "field=value..."),
                    &Set);
}
