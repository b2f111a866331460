/*
 * Builds the generated catalogs that the benchmarks measure against, times pieces of work and
 * prints the results in a form another program can read. CachedCatalog is the usual way in: it has
 * GenerateCatalog write a catalog only when none with that name exists, and GenerateCatalog fills
 * the lookup tables before the items and tracks that refer to them. The random values come from
 * one generator seeded by the shape, so their order of use decides the content. The timing
 * functions return medians in milliseconds, which callers pass to the Report functions. Those all
 * print through PrintResult, so the line format is kept in one place.
 */
#include "BenchSupport.h"

#include "settings/Settings.h"
#include "storage/CatalogDate.h"
#include "storage/CatalogFile.h"
#include "storage/Database.h"
#include "storage/DatabaseEx.h"
#include "storage/Lookups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace BenchSupport {

namespace {

// What the benchmarks read, kept so that the reading is not optimised away.
volatile size_t g_checksum = 0;

const char *const kWords[] = {"Blue", "Night", "River", "Glass", "Ember", "Harbour", "Static", "Velvet", "Salt",
                              "Copper", "Orbit", "Hollow", "Lantern", "Meadow", "Signal", "Paper", "Drift", "Echo",
                              "Stone", "Window", "Summer", "Winter", "Golden", "Silent", "Electric", "Wild"};

QString Words(QRandomGenerator &random, int count)
{
    QStringList words;
    for (int i = 0; i < count; ++i)
        words << QLatin1String(kWords[random.bounded(int(std::size(kWords)))]);
    return words.join(QLatin1Char(' '));
}

// Tables are told apart by address, so callers must pass the Lookups objects themselves; a copy
// would fall through to the last return. FillLookups and the pick lambda both take their counts
// from here, which keeps the drawn ids within the number of rows inserted.
int LookupSize(const LookupTable &table, const CatalogShape &shape)
{
    if (&table == &Lookups::Artists)
        return shape.artists;
    if (&table == &Lookups::Categories)
        return shape.genres;
    if (&table == &Lookups::Types || &table == &Lookups::Conditions)
        return 8;
    if (&table == &Lookups::Countries || &table == &Lookups::Languages)
        return 60;
    return 300;
}

bool FillLookups(CDatabase &db, const CatalogShape &shape, QRandomGenerator &random)
{
    for (const LookupTable *table : Lookups::All) {
        CStatement insert = db.Prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table->Table(), table->NameColumn()));
        for (int i = 0; i < LookupSize(*table, shape); ++i) {
            // Two random words often repeat across thousands of rows; the running number at the
            // end keeps each name in a table distinct.
            insert.BindText(1, QStringLiteral("%1 %2").arg(Words(random, 2)).arg(i));
            if (!insert.Execute())
                return false;
            insert.Reset();
        }
    }
    return true;
}

QString RandomDate(QRandomGenerator &random)
{
    // The offset runs from 0 to 11999 days, so dates fall between 1 January 1990 and 8 November
    // 2022, all at noon.
    return CatalogDate::ToStorage(QDateTime(QDate(1990, 1, 1).addDays(random.bounded(12000)), QTime(12, 0)));
}

void PrintResult(const QString &name, const QString &ours, const QString &limit, const QString &ratio,
                 const QString &target, const char *result)
{
    // The bar separates the fields, so a name must not contain one.
    std::printf("@result|%s|%s|%s|%s|%s|%s\n", qPrintable(name), qPrintable(ours), qPrintable(limit),
                qPrintable(ratio), qPrintable(target), result);
    // Output to a pipe is normally held in a buffer; flushing hands each result to the reader at
    // once and keeps it if the benchmark later dies.
    std::fflush(stdout);
}

const char *PassText(bool pass)
{
    return pass ? "pass" : "FAIL";
}

QString Figure(double value, const QString &unit)
{
    // Small figures get a second decimal: 9.5 becomes "9.50 ms", while 12.34 becomes "12.3 ms".
    return QString::number(value, 'f', value < 10 ? 2 : 1) + QLatin1Char(' ') + unit;
}

} // namespace

CatalogShape::CatalogShape()
{
    // An unset or non-numeric variable converts to 0, so the default item count from the class
    // stays in place.
    const int fromEnvironment = QString::fromLocal8Bit(qgetenv("CALYX_BENCH_ITEMS")).toInt();
    if (fromEnvironment > 0)
        items = fromEnvironment;
}

bool GenerateCatalog(const QString &path, const QString &password, const CatalogShape &shape)
{
    if (!CatalogFile::CreateEmptyCatalog(path, password))
        return false;
    QString error;
    std::unique_ptr<CDatabase> db = CDatabase::Open(path, password, false, &error);
    if (!db)
        return false;
    QRandomGenerator random(shape.seed);
    // Lookups, items and tracks all go into one transaction, committed only by the last line;
    // every failure returns before that.
    CTransaction transaction(*db);
    if (!FillLookups(*db, shape, random))
        return false;
    // Draws an id from 1 to the table's size. This relies on the lookup rows having consecutive
    // ids that start at 1.
    const auto pick = [&random, &shape](const LookupTable &table) { return 1 + random.bounded(LookupSize(table, shape)); };
    const QString music = QStringLiteral(
        "INSERT INTO music (number, artist_id, title, type_id, year, length, cat_id, subcat_id, value, person_id, "
        "purchasedfrom_id, purchasedate, frontimage, backimage, contents, notes, loandate, returndate, location_id, "
        "grade, incollection, condition_id, purchaseprice, language_id, country_id, url, label_id, labelnumber, "
        "studio_id, producer_id, ad, engineer_id, recordingdate, tourname, conductor_id, orchestra_id, freedbid, "
        "deleted) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, "
        "?21, ?22, ?23, ?24, ?25, ?26, ?27, ?28, ?29, ?30, ?31, ?32, ?33, ?34, ?35, ?36, ?37, ?38)");
    const QString track = QStringLiteral(
        "INSERT INTO tracks (tracknumber, title, artist_id, cat_id, subcat_id, length, notes, language_id, "
        "country_id, label_id, labelnumber, studio_id, producer_id, engineer_id, songwriter_id, conductor_id, "
        "orchestra_id, year, grade, lyrics, audiofile, music_id) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, "
        "?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18, ?19, ?20, ?21, ?22)");
    CStatement row = db->Prepare(music);
    CStatement trackRow = db->Prepare(track);
    for (int i = 1; i <= shape.items; ++i) {
        const int year = 1950 + random.bounded(75);
        const int artist = pick(Lookups::Artists);
        const int genre = pick(Lookups::Categories);
        row.Reset();
        // The position in this array is the parameter number in the INSERT above, so a new column
        // must be added at the same place in both. The draws also set the proportions: about one
        // item in 20 has a person, nine in 10 are in the collection and one in 200 is marked
        // deleted. Adding or moving a draw changes all the random values after it.
        const QVariant values[] = {
            i, artist, Words(random, 1 + random.bounded(4)), pick(Lookups::Types), year,
            QStringLiteral("%1:%2").arg(30 + random.bounded(50)).arg(random.bounded(60), 2, 10, QLatin1Char('0')),
            genre, pick(Lookups::Subcategories), random.bounded(5000) / 100.0, random.bounded(20) ? -1 : pick(Lookups::Persons),
            pick(Lookups::PurchasedFrom), RandomDate(random), QStringLiteral("front%1.jpg").arg(i),
            QStringLiteral("back%1.jpg").arg(i), Words(random, 12), Words(random, 20), RandomDate(random),
            RandomDate(random), pick(Lookups::Locations), random.bounded(11), random.bounded(10) ? 1 : 0,
            pick(Lookups::Conditions), random.bounded(3000) / 100.0, pick(Lookups::Languages), pick(Lookups::Countries),
            QStringLiteral("https://example.org/%1").arg(i), pick(Lookups::Labels), QStringLiteral("LBL-%1").arg(i),
            pick(Lookups::Studios), pick(Lookups::Producers), random.bounded(5), pick(Lookups::Engineers),
            RandomDate(random), Words(random, 2), pick(Lookups::Conductors), pick(Lookups::Orchestras),
            QStringLiteral("%1").arg(random.generate(), 8, 16, QLatin1Char('0')), random.bounded(200) ? 0 : 1,
        };
        for (int v = 0; v < int(std::size(values)); ++v)
            row.BindValue(v + 1, values[v]);
        if (!row.Execute())
            return false;
        // Read before the track inserts below, which would replace the last inserted id with their
        // own.
        const qint64 musicId = db->LastInsertId();
        // With the default of 12 this is 6 plus 0 to 12, so 6 to 18 tracks with an average of 12.
        const int trackCount = shape.tracksPerItem / 2 + random.bounded(shape.tracksPerItem + 1);
        for (int t = 1; t <= trackCount; ++t) {
            trackRow.Reset();
            // Artist, genre and year are taken over from the item rather than drawn again, so a
            // track agrees with the item it belongs to.
            const QVariant trackValues[] = {
                t, Words(random, 1 + random.bounded(3)), artist, genre, pick(Lookups::Subcategories),
                QStringLiteral("%1:%2").arg(2 + random.bounded(6)).arg(random.bounded(60), 2, 10, QLatin1Char('0')),
                Words(random, 6), pick(Lookups::Languages), pick(Lookups::Countries), pick(Lookups::Labels),
                QStringLiteral("LBL-%1-%2").arg(i).arg(t), pick(Lookups::Studios), pick(Lookups::Producers),
                pick(Lookups::Engineers), pick(Lookups::Songwriters), pick(Lookups::Conductors),
                pick(Lookups::Orchestras), year, random.bounded(11), Words(random, 40),
                QStringLiteral("/music/%1/%2.flac").arg(i).arg(t), musicId,
            };
            for (int v = 0; v < int(std::size(trackValues)); ++v)
                trackRow.BindValue(v + 1, trackValues[v]);
            if (!trackRow.Execute())
                return false;
        }
    }
    return transaction.Commit();
}

QString CachedCatalog(const CatalogShape &shape, const QString &password)
{
    // Items, artists and seed select the file; the default shape gives
    // calyx-bench-100000-10000-1.muf. A file that already exists is returned as it is.
    const QString path = QDir::temp().filePath(
        QStringLiteral("calyx-bench-%1-%2-%3.muf").arg(shape.items).arg(shape.artists).arg(shape.seed));
    if (!QFile::exists(path)) {
        std::fprintf(stderr, "generating %d items into %s ...\n", shape.items, qPrintable(path));
        // Under another name until complete, so an interrupted run never leaves a short catalog.
        const QString partial = path + QStringLiteral(".part");
        // A partial file left by an interrupted run is cleared first, so that generation starts
        // with no file at that path.
        QFile::remove(partial);
        if (!GenerateCatalog(partial, password, shape) || !QFile::rename(partial, path)) {
            QFile::remove(partial);
            return QString();
        }
    }
    return path;
}

std::unique_ptr<CDatabase> OpenCachedCatalog(int argc, char *argv[], CatalogShape &shape)
{
    // The argument overrides the count taken from the environment. Text that is not a number reads
    // as 0 and is raised to 1. The caller's shape is changed, so it can report the count in use.
    if (argc > 1)
        shape.items = std::max(1, atoi(argv[1]));
    const QString password = CSettings::DefaultCatalogPassword();
    const QString path = CachedCatalog(shape, password);
    std::unique_ptr<CDatabase> db;
    if (path.isEmpty() || !CDatabaseEx::OpenDatabase(db, path, password))
        return nullptr;
    return db;
}

qint64 StepAllRows(CStatement &stmt)
{
    qint64 rows = 0;
    size_t bytes = 0;
    const int columns = stmt.ColumnCount();
    while (stmt.Next()) {
        for (int i = 0; i < columns; ++i) {
            int length = 0;
            stmt.ColumnUtf8(i, &length);
            bytes += size_t(length);
        }
        ++rows;
    }
    // A single volatile write after the loop keeps the sum of lengths in use without adding a
    // store to the cost of every cell.
    g_checksum = bytes;
    return rows;
}

// The vector is taken by value because sorting reorders it. It must not be empty; for 1, 2, 3, 4
// the index is 2 and the result 3.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// There is no untimed first run here, so a cold cache counts as one of the samples; a caller that
// minds must warm up itself. At least one repeat is needed for a median to exist.
double MedianMs(int repeats, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

std::vector<double> InterleavedMedians(int repeats, const std::vector<std::function<void()>> &works)
{
    for (const auto &work : works)
        work();
    std::vector<std::vector<double>> runs(works.size());
    for (int i = 0; i < repeats; ++i) {
        for (size_t turn = 0; turn < works.size(); ++turn) {
            // The starting piece moves on by one each round: three pieces run as 0 1 2, then 1 2
            // 0, then 2 0 1. Times are stored under the piece's own index, so the medians come
            // back in the order of works.
            const size_t w = (turn + size_t(i)) % works.size();
            QElapsedTimer timer;
            timer.start();
            works[w]();
            runs[w].push_back(double(timer.nsecsElapsed()) / 1e6);
        }
    }
    std::vector<double> medians;
    for (std::vector<double> &times : runs) {
        std::sort(times.begin(), times.end());
        medians.push_back(times[times.size() / 2]);
    }
    return medians;
}

namespace {

// A figure of this process's memory from /proc/self/status ("VmRSS:", "VmHWM:"), in MB.
double StatusMb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    // Files under /proc report a size of zero, so the loop ends on an empty read instead of
    // relying on the size; a blank line would still hold its newline.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        // The field name includes its colon. For "VmRSS: 204800 kB" the first word left is 204800,
        // which gives 200 MB.
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

} // namespace

double PeakRssMb()
{
    return StatusMb("VmHWM:");
}

// Useful as the difference between two calls. Two threads busy for 10 ms add about 20 ms, so it
// can grow faster than elapsed time.
double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double RssMb()
{
    return StatusMb("VmRSS:");
}

void ResetPeakRss()
{
    // Call this before the work whose peak is wanted. If the file cannot be opened nothing is
    // reset, and PeakRssMb still includes earlier peaks.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

bool Report(const QString &name, double oursMs, double limitMs, double maxRatio)
{
    // A limit of zero or less gives no usable ratio; it prints as 0.00 but counts as a failure.
    // The test uses the unrounded ratio, so 1.304 against a maximum of 1.3 prints as 1.30 and
    // fails.
    const double ratio = limitMs > 0 ? oursMs / limitMs : 0;
    const bool pass = limitMs > 0 && ratio <= maxRatio;
    PrintResult(name, Figure(oursMs, QStringLiteral("ms")), Figure(limitMs, QStringLiteral("ms")),
                QString::number(ratio, 'f', 2), QStringLiteral("<= ") + QString::number(maxRatio), PassText(pass));
    return pass;
}

bool ReportBelow(const QString &name, double ours, const QString &unit, double maxValue)
{
    // The bound itself fails: exactly 300 against a maximum of 300 does not pass.
    const bool pass = ours < maxValue;
    PrintResult(name, Figure(ours, unit), QStringLiteral("-"), QStringLiteral("-"),
                QStringLiteral("< %1 %2").arg(maxValue).arg(unit), PassText(pass));
    return pass;
}

void ReportRatio(const QString &name, double oursMs, double limitMs)
{
    PrintResult(name, Figure(oursMs, QStringLiteral("ms")), Figure(limitMs, QStringLiteral("ms")),
                limitMs > 0 ? QString::number(oursMs / limitMs, 'f', 2) : QStringLiteral("-"), QStringLiteral("-"),
                "info");
}

void ReportInfo(const QString &name, double value, const QString &unit)
{
    const QString none = QStringLiteral("-");
    PrintResult(name, Figure(value, unit), none, none, none, "info");
}

} // namespace BenchSupport
