// The scan of a music folder of 10,000 files made at bench time (the tags and audio properties of
// every file through TagLib, the album grouping and the duplicate check against an empty
// catalog) against a raw TagLib read of the same files' tags and audio properties on one
// thread; the scan's peak memory; and, for the record, beets' `import -A` of the same folder
// when beets is installed.
// Run: build/bench/folder_import_bench [files] [repeats]
#include "AudioFixtures.h"
#include "BenchSupport.h"
#include "musicfolder/FolderImport.h"
#include "settings/Settings.h"
#include "storage/CatalogFile.h"
#include "storage/DatabaseEx.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

#include <fileref.h>
#include <tfilestream.h>
#include <tpropertymap.h>

namespace {

constexpr int kTracksPerAlbum = 12;

// Albums of twelve tracks in Artist/Album folders, the formats taking turns, every field a
// tagger writes filled, the first track of each album with an embedded front cover.
bool MakeFolder(const QString &root, int files)
{
    using AudioFixtures::Kind;
    const Kind kinds[] = {Kind::Mp3, Kind::Flac, Kind::M4a, Kind::OggVorbis, Kind::Opus};
    const QByteArray cover = AudioFixtures::TinyPng() + QByteArray(20000, '\0');
    for (int i = 0; i < files; ++i) {
        const int album = i / kTracksPerAlbum;
        const int track = i % kTracksPerAlbum + 1;
        const Kind kind = kinds[album % 5];
        AudioFixtures::Tags tags;
        tags.title = QStringLiteral("Song %1 of album %2").arg(track).arg(album);
        tags.artist = QStringLiteral("Artist %1").arg(album / 4);
        tags.album = QStringLiteral("Album %1").arg(album);
        if (album % 2 == 0)
            tags.albumArtist = tags.artist;
        tags.date = QStringLiteral("%1-04-01").arg(1960 + album % 60);
        tags.genre = QStringLiteral("Genre %1").arg(album % 40);
        tags.track = QStringLiteral("%1/%2").arg(track).arg(kTracksPerAlbum);
        tags.disc = QStringLiteral("1/1");
        tags.label = QStringLiteral("Label %1").arg(album % 300);
        tags.catalogNumber = QStringLiteral("CAT-%1").arg(album);
        tags.mbid = QStringLiteral("00000000-0000-4000-8000-%1").arg(album, 12, 10, QLatin1Char('0'));
        if (track == 1)
            tags.frontCover = cover;
        const QString folder = QStringLiteral("%1/Artist %2/Album %3").arg(root).arg(album / 4).arg(album);
        if (!QDir().mkpath(folder)
            || !AudioFixtures::WriteTagged(QStringLiteral("%1/%2.%3").arg(folder).arg(track, 2, 10, QLatin1Char('0')).arg(
                                               AudioFixtures::Extension(kind)),
                                           kind, 180 + track, tags))
            return false;
    }
    return true;
}

// What any reader must do at least: list the tree, read each file's tags and audio properties.
qint64 RawTagLibRead(const QString &root)
{
    qint64 totalMs = 0;
    QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        TagLib::FileStream stream(QFile::encodeName(files.next()).constData(), true);
        const TagLib::FileRef ref(&stream, true, TagLib::AudioProperties::Average);
        if (ref.isNull() || !ref.audioProperties())
            continue;
        totalMs += ref.audioProperties()->lengthInMilliseconds() + qint64(ref.file()->properties().size());
    }
    return totalMs;
}

// beets' import without tagging from the web (-A), into a library of its own, files left alone.
double BeetsImportMs(const QString &root, const QTemporaryDir &work)
{
    const QString beet = QStandardPaths::findExecutable(QStringLiteral("beet"));
    if (beet.isEmpty())
        return -1;
    QFile config(work.filePath(QStringLiteral("beets.yaml")));
    if (!config.open(QIODevice::WriteOnly))
        return -1;
    config.write(QStringLiteral("directory: %1\nlibrary: %2\nplugins: []\nimport:\n  copy: no\n  move: no\n"
                                "  write: no\n  resume: no\n  incremental: no\n  quiet: yes\n")
                     .arg(work.filePath(QStringLiteral("beets-music")), work.filePath(QStringLiteral("beets.db")))
                     .toUtf8());
    config.close();
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BEETSDIR"), work.filePath(QStringLiteral("beets-home")));
    process.setProcessEnvironment(env);
    QElapsedTimer timer;
    timer.start();
    process.start(beet, {QStringLiteral("-c"), config.fileName(), QStringLiteral("import"), QStringLiteral("-A"),
                         QStringLiteral("-q"), root});
    if (!process.waitForFinished(30 * 60 * 1000) || process.exitCode() != 0) {
        std::fprintf(stderr, "beets failed: %s\n", process.readAllStandardError().constData());
        return -1;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    QProcess count;
    count.setProcessEnvironment(env);
    count.start(beet, {QStringLiteral("-c"), config.fileName(), QStringLiteral("stats")});
    count.waitForFinished(60000);
    std::printf("beets stats:\n%s", count.readAllStandardOutput().constData());
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int files = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int repeats = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    QTemporaryDir work;
    const QString root = work.filePath(QStringLiteral("music"));
    const QString catalog = work.filePath(QStringLiteral("catalog.muf"));
    const QString password = CSettings::DefaultCatalogPassword();
    std::unique_ptr<CDatabase> db;
    if (!MakeFolder(root, files) || !CatalogFile::CreateEmptyCatalog(catalog, password)
        || !CDatabaseEx::OpenDatabase(db, catalog, password)) {
        std::fprintf(stderr, "the music folder or the catalog could not be made\n");
        return 1;
    }
    const auto scan = [&] {
        FolderImportPlan plan;
        QString error;
        if (PlanFolderImport(db.get(), root, plan, error) != ScanOutcome::Done || plan.newCount != files / kTracksPerAlbum
                                                                                        + (files % kTracksPerAlbum ? 1 : 0)) {
            std::fprintf(stderr, "the scan failed: %s\n", qPrintable(error));
            std::exit(1);
        }
    };
    BenchSupport::ResetPeakRss();
    const double before = BenchSupport::RssMb();
    scan();
    const double peak = BenchSupport::PeakRssMb();
    std::printf("resident before the scan %.0f MB, peak %.0f MB\n", before, peak);

    qint64 rawSum = 0; // read, so the raw side's work is not optimised away
    const std::vector<double> medians =
        BenchSupport::InterleavedMedians(repeats, {scan, [&] { rawSum += RawTagLibRead(root); }});
    BenchSupport::Report(QStringLiteral("music folder scan, %1 files, vs raw TagLib read (1 thread)").arg(files),
                         medians[0], medians[1], 1.3);
    std::printf("raw read checksum %lld\n", rawSum);
    BenchSupport::ReportBelow(QStringLiteral("music folder scan, %1 files, peak memory").arg(files), peak,
                              QStringLiteral("MB"), 200);
    const double beets = BeetsImportMs(root, work);
    if (beets >= 0)
        BenchSupport::ReportInfo(QStringLiteral("beets import -A, the same %1 files").arg(files), beets,
                                 QStringLiteral("ms"));
    else
        std::printf("beets is not installed: no figure for it\n");
    return 0;
}
