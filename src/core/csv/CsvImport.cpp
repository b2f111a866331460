#include "csv/CsvImport.h"

#include "csv/ImportRules.h"
#include "storage/DatabaseEx.h"

namespace {

bool MakeItem(const CsvRow &row, const QStringList &header, const QVector<int> &mapping, MusicItem &item,
              QString *error)
{
    const QVector<ImportRule> &rules = ImportRules();
    for (int column = 0; column < row.fields.size() && column < mapping.size(); ++column) {
        const int rule = mapping.at(column);
        if (rule < 0 || rule >= rules.size())
            continue;
        if (!rules.at(rule).apply(item, row.fields.at(column))) {
            *error = QStringLiteral("Line %1: \"%2\" does not fit the column \"%3\" (%4).")
                         .arg(row.line)
                         .arg(row.fields.at(column).trimmed(), header.value(column), rules.at(rule).title);
            return false;
        }
    }
    if (item.artistName.isEmpty() || item.title.isEmpty()) {
        *error = QStringLiteral("Line %1: the post has no %2; every post needs an artist and a title.")
                     .arg(row.line)
                     .arg(item.artistName.isEmpty() ? QStringLiteral("artist") : QStringLiteral("title"));
        return false;
    }
    return true;
}

} // namespace

bool PlanCsvImport(CDatabase *db, const CsvDocument &document, const QVector<int> &mapping, CsvImportPlan &plan,
                   QString *error)
{
    plan = CsvImportPlan();
    if (!db) {
        *error = QStringLiteral("No catalog is open.");
        return false;
    }
    CDuplicateKeys keys;
    if (!keys.Read(*db)) {
        *error = QStringLiteral("The catalog could not be read.");
        return false;
    }
    // One template item: a new item's "now" is the same moment for every row.
    const MusicItem fresh;
    CsvImportPlan built;
    built.items.reserve(document.rows.size());
    for (const CsvRow &row : document.rows) {
        MusicItem item = fresh;
        if (!MakeItem(row, document.header, mapping, item, error))
            return false;
        AddToPlan(built, keys, item, row.line);
    }
    plan = std::move(built);
    return true;
}

qint64 RunCsvImport(CDatabase *db, const CsvImportPlan &plan, bool includeDuplicates, const ExportProgress &progress)
{
    return RunImport(db, plan, includeDuplicates, QString(), progress);
}
