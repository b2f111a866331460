#include "csv/CsvImport.h"

#include "csv/ImportRules.h"
#include "storage/DatabaseEx.h"
#include "support/MessageSink.h"

#include <QCryptographicHash>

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

void AddToDigest(QCryptographicHash &hash, const QStringList &fields)
{
    for (const QString &field : fields) {
        const qsizetype size = field.size();
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&size), sizeof size));
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(field.constData()), size * 2));
    }
}

// Each row of the file as a post by the mapping (empty: the header's own), handed to take, which
// may stop the reading; digest: of the header and every row read, to tell a file that changed
// between two readings. False with the reason as PlanCsvImport gives it (empty when take or
// progress stopped without one).
bool ReadPosts(const QString &path, CsvEncoding encoding, const QVector<int> &chosen, QStringList *header,
               QByteArray *digest, QString *error, const std::function<bool(const MusicItem &item, int line)> &take,
               const ExportProgress &progress)
{
    QVector<int> mapping;
    bool ready = false;
    QCryptographicHash hash(QCryptographicHash::Sha1);
    const MusicItem fresh; // a new item's "now" is the same moment for every row
    const auto mapped = [&] {
        ready = true;
        mapping = chosen.isEmpty() ? DefaultMapping(*header) : chosen;
        AddToDigest(hash, *header);
        *error = UnmappedArtistOrTitle(mapping);
        return error->isEmpty();
    };
    const CsvRowVisitor visit = [&](const CsvRow &row) {
        if (!ready && !mapped())
            return false;
        hash.addData(QByteArrayView(reinterpret_cast<const char *>(&row.line), sizeof row.line));
        AddToDigest(hash, row.fields);
        MusicItem item = fresh;
        return MakeItem(row, *header, mapping, item, error) && take(item, row.line);
    };
    if (!ReadCsvRows(path, header, visit, error, encoding, nullptr, progress) || (!ready && !mapped()))
        return false;
    *digest = hash.result();
    return true;
}

void ReportFailure(const QString &path, const QString &error)
{
    MessageSink().ShowMessage(MessageKind::Error, QStringLiteral("%1: %2").arg(path, error));
}

} // namespace

bool PlanCsvFile(CDatabase *db, const QString &path, CsvEncoding encoding, CsvFilePlan &plan, QString *error,
                 const QVector<int> &mapping, const ExportProgress &progress)
{
    plan = CsvFilePlan();
    if (!db) {
        *error = QStringLiteral("No catalog is open.");
        return false;
    }
    CDuplicateKeys keys;
    if (!keys.Read(*db)) {
        *error = QStringLiteral("The catalog could not be read.");
        return false;
    }
    CsvFilePlan built;
    built.path = path;
    built.encoding = encoding;
    built.mapping = mapping;
    const auto take = [&](const MusicItem &item, int line) {
        const bool duplicate = keys.Contains(item);
        built.duplicate.append(duplicate);
        ++(duplicate ? built.duplicateCount : built.newCount);
        if (duplicate && built.firstDuplicates.size() < kListedDuplicates)
            built.firstDuplicates.append({line, item.artistName, item.title});
        return true;
    };
    if (!ReadPosts(path, encoding, mapping, &built.header, &built.digest, error, take, progress))
        return false;
    plan = std::move(built);
    return true;
}

qint64 RunCsvFileImport(CDatabase *db, const CsvFilePlan &plan, bool includeDuplicates, const ExportProgress &progress)
{
    if (!db)
        return -1;
    const qint64 total = includeDuplicates ? plan.duplicate.size() : plan.newCount;
    if (progress && !progress(0, total))
        return -1;
    CImportWriter writer(*db, QString());
    if (!writer.Begin())
        return -1;
    const QString changed = QStringLiteral("The file changed after it was checked; nothing was imported.");
    qsizetype index = 0;
    qint64 saved = 0;
    QString error;
    const auto save = [&](const MusicItem &item, int) {
        if (index >= plan.duplicate.size()) {
            error = changed;
            return false;
        }
        const bool duplicate = plan.duplicate.at(index++);
        // Told by the rows read, not only the posts saved, so that skipped duplicates keep it going.
        const bool told = !progress || index % kImportProgressStep != 0 || progress(saved, total);
        if (!told || (duplicate && !includeDuplicates))
            return told;
        if (!writer.Save(item))
            return false;
        ++saved;
        return true;
    };
    // The file's readings report as the posts saved so far.
    const ExportProgress reading = [&](qint64, qint64) { return !progress || progress(saved, total); };
    QStringList header;
    QByteArray digest;
    if (!ReadPosts(plan.path, plan.encoding, plan.mapping, &header, &digest, &error, save, reading)) {
        // A file that now reads differently (a row that no longer fits) changed too.
        if (!error.isEmpty())
            ReportFailure(plan.path, error == changed ? error : changed + QLatin1Char(' ') + error);
        return -1;
    }
    if (digest != plan.digest || index != plan.duplicate.size()) {
        ReportFailure(plan.path, changed);
        return -1;
    }
    if (progress && !progress(saved, total))
        return -1;
    return writer.Commit() ? saved : -1;
}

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
