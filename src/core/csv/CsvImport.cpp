#include "csv/CsvImport.h"

#include "csv/ImportRules.h"
#include "storage/DatabaseEx.h"

namespace {

// At most 80 characters of a value in a message: a whole field can be pages long.
QString Quoted(const QString &value)
{
    constexpr qsizetype kMost = 80;
    return value.size() <= kMost ? value : value.left(kMost - 1) + QChar(0x2026);
}

// Why no row could become a post: no column goes into the artist or the title. Empty when
// columns do.
QString UnmappedArtistOrTitle(const QVector<int> &mapping)
{
    const QVector<ImportRule> &rules = ImportRules();
    bool artist = false;
    bool title = false;
    for (const int rule : mapping) {
        const QString id = rule >= 0 && rule < rules.size() ? rules.at(rule).id : QString();
        artist = artist || id == QLatin1String("artist_name") || id == QLatin1String("discogs:artist");
        title = title || id == QLatin1String("title");
    }
    if (artist && title)
        return QString();
    const QString none = QStringLiteral("No column of this file maps to Artist or Title");
    if (!artist && !title)
        return none + QLatin1Char('.');
    return none + QStringLiteral(": nothing maps to %1.").arg(artist ? QStringLiteral("Title") : QStringLiteral("Artist"));
}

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
                         .arg(Quoted(row.fields.at(column).trimmed()), Quoted(header.value(column)),
                              rules.at(rule).title);
            return false;
        }
    }
    const QString missing = MissingArtistOrTitle(item);
    if (!missing.isEmpty()) {
        *error = QStringLiteral("Line %1: the post has no %2; every post needs an artist and a title.")
                     .arg(row.line)
                     .arg(missing);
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
    *error = UnmappedArtistOrTitle(mapping);
    if (!error->isEmpty())
        return false;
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
