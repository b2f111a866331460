// The save rate of new items with 12 tracks and 16 lookup values each, every item in its own
// transaction (as the item dialog saves), into a catalog that already holds the values' lists.
#include "BenchSupport.h"

#include "settings/Settings.h"
#include "storage/CatalogFile.h"
#include "storage/MusicRecord.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Names repeat by remainder, so i decides which lookup values are shared. Ten of them use i % 500:
// item 501 gets "Sub 1" and "Label 1", which item 1 already brought in, while its artist, from i %
// 10000, is "Artist 501" and appears for the first time.
MusicItem MakeItem(int i)
{
    MusicItem item;
    const QString n = QString::number(i % 500);
    item.title = QStringLiteral("Album %1").arg(i);
    item.artistName = QStringLiteral("Artist %1").arg(i % 10000);
    item.typeName = QStringLiteral("Type %1").arg(i % 8);
    item.genreName = QStringLiteral("Genre %1").arg(i % 40);
    item.subcatName = QStringLiteral("Sub ") + n;
    item.personName = QStringLiteral("Person ") + n;
    item.purchasedFromName = QStringLiteral("Shop ") + n;
    item.locationName = QStringLiteral("Shelf ") + n;
    item.conditionName = QStringLiteral("Condition %1").arg(i % 5);
    item.languageName = QStringLiteral("Language %1").arg(i % 60);
    item.countryName = QStringLiteral("Country %1").arg(i % 60);
    item.labelName = QStringLiteral("Label ") + n;
    item.studioName = QStringLiteral("Studio ") + n;
    item.producerName = QStringLiteral("Producer ") + n;
    item.engineerName = QStringLiteral("Engineer ") + n;
    item.conductorName = QStringLiteral("Conductor ") + n;
    item.orchestraName = QStringLiteral("Orchestra ") + n;
    item.value = QStringLiteral("12,50");
    item.notes = QStringLiteral("Some notes about the copy.");
    return item;
}

// Artist and genre come from the item, so the only lookup names the tracks add are the twelve
// writers, the same for every item.
CTrackArray MakeTracks(const MusicItem &item)
{
    CTrackArray tracks;
    for (int t = 1; t <= 12; ++t) {
        TrackItem track;
        track.trackNumber = t;
        track.title = QStringLiteral("Track %1").arg(t);
        // Padded to two digits: track 1 gets "3:04" and track 12 "3:48", so the seconds stay below
        // 60.
        track.length = QStringLiteral("3:%1").arg(t * 4, 2, 10, QLatin1Char('0'));
        track.artistName = item.artistName;
        track.genreName = item.genreName;
        track.songwriterName = QStringLiteral("Writer %1").arg(t);
        track.lyrics = QStringLiteral("La la la");
        tracks.append(track);
    }
    return tracks;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 2000;
    // Declared before db and so destroyed after it: the catalog is closed by the time the
    // directory is deleted.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("save.muf"));
    const QString password = CSettings::DefaultCatalogPassword();
    std::unique_ptr<CDatabase> db;
    if (!CatalogFile::CreateEmptyCatalog(path, password) || !CDatabaseEx::OpenDatabase(db, path, password))
        return 1;
    const CMusicRecord record;
    // Saves the items from "from" up to but not including "to" and stops at the first save that
    // returns -1. Items and tracks are built inside the loop, so the measured time includes
    // building them.
    const auto saveRange = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            const MusicItem item = MakeItem(i);
            CTrackArray tracks = MakeTracks(item);
            if (record.SaveItemWithTracks(db.get(), item, -1, tracks) == -1)
                return false;
        }
        return true;
    };
    // The first 500 items create most lookup values; the timed ones mostly find them.
    if (!saveRange(0, 500))
        return 1;
    // Started only here, so creating the catalog and the first 500 saves stay out of the rate.
    QElapsedTimer timer;
    timer.start();
    if (!saveRange(500, 500 + count))
        return 1;
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("save rate: %d items with 12 tracks and 16 lookups each, one transaction per item\n", count);
    std::printf("  %.1f items/s\n", count / seconds);
    // The inverse of the rate: 2000 items in 4 seconds print as 500.0 items/s and 2.00 ms.
    BenchSupport::ReportInfo(QStringLiteral("save of one item with 12 tracks"), seconds * 1000.0 / count,
                             QStringLiteral("ms"));
    return 0;
}
