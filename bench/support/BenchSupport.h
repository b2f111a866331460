#pragma once

#include "document/CatalogChooser.h"
#include "document/CollectionDoc.h"
#include "settings/Settings.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <vector>

class CDatabase;
class CStatement;

namespace BenchSupport {

// A window's document opened without a person to ask: it chooses no catalog.
class CNoChooser final : public ICatalogChooser
{
public:
    QString ChooseCatalogToOpen(const QString &, const QString &) override { return QString(); }
    QString ChooseCatalogToCreate(const QString &, const QString &) override { return QString(); }
};

// A document with a catalog open as the program opens its last one, the settings in a file of
// their own; Doc() has no database when the catalog could not be opened.
class CBenchDocument final
{
public:
    CBenchDocument(const QString &settingsPath, const QString &catalog)
        : m_settings(settingsPath), m_doc((m_settings.SetLastDatabase(catalog), m_settings), m_chooser)
    {
    }
    CCollectionDoc &Doc() { return m_doc; }

private:
    CSettings m_settings;
    CNoChooser m_chooser;
    CCollectionDoc m_doc;
};

// The shape of a generated catalog: realistic sizes for a large private collection.
struct CatalogShape
{
    CatalogShape(); // items from the environment's CALYX_BENCH_ITEMS when set
    int items = 100000;
    int artists = 10000;
    int genres = 40;
    int tracksPerItem = 12; // on average
    quint32 seed = 1;
};

// Writes a new catalog at path with every field of every item and track filled. False on failure.
bool GenerateCatalog(const QString &path, const QString &password, const CatalogShape &shape);

// A generated catalog kept between runs in the temporary folder (made when missing).
QString CachedCatalog(const CatalogShape &shape, const QString &password);

// The cached catalog of the shape, with the item count from argv[1] when given, opened with the
// default catalog password; null on failure.
std::unique_ptr<CDatabase> OpenCachedCatalog(int argc, char *argv[], CatalogShape &shape);

// The median of the values (the upper one of an even count).
double Median(std::vector<double> values);

// Runs work repeats times and gives the median in milliseconds.
double MedianMs(int repeats, const std::function<void()> &work);

// The median time of each piece of work, run in turns (each once untimed first, so nothing pays
// for a cold cache) so that a busy machine slows all of them alike. Each turn starts one piece
// later than the one before: a piece that always ran right after the same other one would pay
// for what that one left behind (measured: 40-60 ms for the second of a list query pair).
std::vector<double> InterleavedMedians(int repeats, const std::vector<std::function<void()>> &works);

// Steps every row of the statement and reads every column as UTF-8 text, as a reader of the
// rows must at least; the number of rows.
qint64 StepAllRows(CStatement &stmt);

// The processor time of the process so far (all its threads), in milliseconds.
double ProcessCpuMs();

// The process's peak resident set so far, in MB.
double PeakRssMb();
// The resident set now, in MB.
double RssMb();
// Starts the high-water mark (VmHWM) again from the current size.
void ResetPeakRss();

// Result lines for bench/run, one per figure, on standard output:
//   @result|NAME|OURS|LIMIT|RATIO|TARGET|pass or FAIL
// A ratio target: ours against the physical limit measured in the same run.
bool Report(const QString &name, double oursMs, double limitMs, double maxRatio);
// An absolute target: ours (in unit, "ms" or "MB") must stay below maxValue.
bool ReportBelow(const QString &name, double ours, const QString &unit, double maxValue);
// A ratio with no target, for information.
void ReportRatio(const QString &name, double oursMs, double limitMs);
// A figure with no target, for information.
void ReportInfo(const QString &name, double value, const QString &unit);

} // namespace BenchSupport
