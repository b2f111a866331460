// The import of other collection programs' files: for each format a generated file of 10,000
// posts with 10 tracks each is planned (read, mapped, checked for duplicates) and saved in one
// transaction with find-or-create lookups, against the raw engine inserting the same rows,
// lookup values and tracks in one transaction, each into a new empty catalog; and the process's
// peak memory during the import.
// Run: build/bench/collection_import_bench [posts] [repeats]
#include "BenchSupport.h"
#include "RawInserts.h"
#include "collection/CollectionImport.h"
#include "collection/ZipArchive.h"
#include "settings/Settings.h"
#include "storage/CatalogDate.h"
#include "storage/CatalogFile.h"
#include "storage/DatabaseEx.h"
#include "storage/DecimalText.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Writes one generated file per format, then repeats a timed pair on it: the import through
// PlanCollectionImport and RunImport, and InsertRaw with the plan that import has just filled. The
// raw side therefore depends on the import having run first and does no reading of the file
// itself. The four generators derive the values from the post's index, so a given number of posts
// gives the same bytes on every run. A failed import ends the repeats of its format, while the
// formats after it still run.
constexpr int kTracks = 10;

QByteArray N(int number)
{
    return QByteArray::number(number);
}

// Gives one digit of minutes from 2 to 6 and seconds from 10 to 59, so the seconds need no
// padding. Post 3, track 4 gives 2 + 7 % 5 = 4 and 10 + 25 % 50 = 35, which is "4:35".
QByteArray Length(int post, int track)
{
    return N(2 + (post + track) % 5) + ':' + QByteArray::number(10 + (post * 7 + track) % 50);
}

// The title differs for every post while artists, labels and genres repeat, so the lookups are
// mostly found again and seldom made. Post 1234 is "Album 1234" by "Artist 234" on "Label 34",
// year 1960 + 34 = 1994, "Genre 34", rating 1 + 4 = 5.
QByteArray Tellico(int posts)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tellico xmlns=\"http://periapsis.org/tellico/\" "
                     "syntaxVersion=\"11\"><collection title=\"M\" type=\"4\"><fields><field name=\"_default\"/></fields>\n";
    for (int i = 0; i < posts; ++i) {
        xml += "<entry id=\"" + N(i + 1) + "\"><title>Album " + N(i) + "</title><medium>Compact Disc</medium><artists><artist>Artist "
            + N(i % 1000) + "</artist></artists><labels><label>Label " + N(i % 300) + "</label></labels><year>"
            + N(1960 + i % 60) + "</year><genres><genre>Genre " + N(i % 40) + "</genre></genres><tracks>";
        for (int t = 0; t < kTracks; ++t)
            xml += "<track><column>Song " + N(t) + "</column><column>Artist " + N(i % 1000) + "</column><column>"
                + Length(i, t) + "</column></track>";
        xml += "</tracks><rating>" + N(1 + i % 5) + "</rating><pur_date>2019-03-15</pur_date><pur_price>$11.98</pur_price>"
               "<comments>Bought at the fair.</comments></entry>\n";
    }
    return xml + "</collection></tellico>\n";
}

// The tracks sit one level down, inside the details of a single disc entry, and carry no number or
// artist of their own, so their order is all that tells their place. The upc starts at 100000000
// to keep the same number of digits from the first post on.
QByteArray MusicInfo(int posts)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<musicinfo><musiclist>\n";
    for (int i = 0; i < posts; ++i) {
        xml += "<music><title>Album " + N(i) + "</title><releasedate><year><displayname>" + N(1960 + i % 60)
            + "</displayname></year></releasedate><artists><artist><displayname>Artist " + N(i % 1000)
            + "</displayname></artist></artists><genres><genre><displayname>Genre " + N(i % 40)
            + "</displayname></genre></genres><label><displayname>Label " + N(i % 300)
            + "</displayname></label><format><displayname>CD</displayname></format><labelnumber>CAT " + N(i)
            + "</labelnumber><upc>" + N(100000000 + i) + "</upc><rating>" + N(i % 10)
            + "</rating><purchaseprice>$11.98</purchaseprice><details><detail type=\"disc\"><details>";
        for (int t = 0; t < kTracks; ++t)
            xml += "<detail type=\"track\"><title>Song " + N(t) + "</title><length>" + Length(i, t) + "</length></detail>";
        xml += "</details></detail></details></music>\n";
    }
    return xml + "</musiclist></musicinfo>\n";
}

// Single values are attributes of the item, while the genre and the tracks are lines of columns. A
// track's columns have no names, so their order counts: number, title, length.
QByteArray Gcstar(int posts)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<collection type=\"GCmusics\">\n";
    for (int i = 0; i < posts; ++i) {
        xml += "<item id=\"" + N(i) + "\" title=\"Album " + N(i) + "\" artist=\"Artist " + N(i % 1000)
            + "\" format=\"CD\" release=\"" + N(1960 + i % 60) + "\" label=\"Label " + N(i % 300) + "\" rating=\""
            + N(i % 10) + "\" added=\"22/09/2009\"><genre><line><col>Genre " + N(i % 40) + "</col></line></genre><tracks>";
        for (int t = 0; t < kTracks; ++t)
            xml += "<line><col>" + N(t + 1) + "</col><col>Song " + N(t) + "</col><col>" + Length(i, t) + "</col></line>";
        xml += "</tracks></item>\n";
    }
    return xml + "</collection>\n";
}

QByteArray DataCrow(int posts)
{
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<data-crow-objects>\n";
    for (int i = 0; i < posts; ++i) {
        xml += "<music-album><title>Album " + N(i) + "</title><artists><artist><name>Artist " + N(i % 1000)
            + "</name></artist></artists><year>" + N(1960 + i % 60) + "</year><genres><music-genre><name>Genre "
            + N(i % 40) + "</name></music-genre></genres><record-label>Label " + N(i % 300) + "</record-label><rating>"
            + N(i % 10) + " / 10</rating><music-tracks>";
        // The length's single minute digit is completed to hours, minutes and seconds by the "0:0"
        // before it: "4:35" becomes "0:04:35".
        for (int t = 0; t < kTracks; ++t)
            xml += "<music-track><track>" + N(t + 1) + "</track><title>Song " + N(t) + "</title><playlength>0:0"
                + Length(i, t) + "</playlength></music-track>";
        xml += "</music-tracks></music-album>\n";
    }
    return xml + "</data-crow-objects>\n";
}

// Gathers the rows and the ids of their lookup names in memory first, then writes names, posts and
// tracks in one transaction. The plan must hold at least one item, because the number of marks is
// taken from the first row. A failed insert returns before Commit.
bool InsertRaw(CDatabase &db, const ImportPlan &plan)
{
    BenchSupport::RawNames artists, types, genres, labels;
    std::vector<QVector<QVariant>> rows;
    for (const MusicItem &item : plan.items) {
        const QString date = CatalogDate::ToStorage(item.purchaseDate);
        // The values are bound by position, so their order must match kRawItemColumns. The
        // purchase date fills three of the columns.
        rows.push_back({item.title, artists.Id(item.artistName), item.number, types.Id(item.typeName), item.year,
                        genres.Id(item.genreName), -1, ParseDecimalText(item.value), -1, -1, date, item.frontImage,
                        item.backImage, item.length, item.contents, item.notes, date, date, -1, -1, item.grade,
                        ParseDecimalText(item.purchasePrice), item.url, 1, -1, -1, labels.Id(item.labelName),
                        item.labelNumber, -1, -1, item.ad, -1, CatalogDate::ToStorage(item.recordingDate),
                        item.tourName, -1, -1, item.freedbId, item.barcode, item.mbid});
    }
    // The ids returned here are not needed yet. The call makes sure that an artist named only on a
    // track is in the set before the names are written below; the track loop asks for the same ids
    // again.
    for (const CTrackArray &tracks : plan.tracks)
        for (const TrackItem &track : tracks)
            artists.Id(track.artistName);
    CTransaction transaction(db);
    using BenchSupport::InsertRawNames;
    if (!InsertRawNames(db, "music_artists", "artist_name", artists)
        || !InsertRawNames(db, "music_types", "type_name", types)
        || !InsertRawNames(db, "music_categories", "cat_name", genres)
        || !InsertRawNames(db, "music_labels", "label_name", labels))
        return false;
    const QStringList marks(qsizetype(rows.front().size()), QStringLiteral("?"));
    CStatement insert = db.Prepare(QStringLiteral("INSERT INTO music (%1) VALUES (%2)")
                                       .arg(QLatin1String(BenchSupport::kRawItemColumns), marks.join(QLatin1Char(','))));
    CStatement insertTrack = db.Prepare(QStringLiteral(
        "INSERT INTO tracks (title, artist_id, length, music_id, tracknumber, year, grade) VALUES (?,?,?,?,?,?,?)"));
    // The rows were added in the order of plan.items, so index i also finds the post's tracks.
    // value() gives an empty list where the plan has none for that index.
    for (size_t i = 0; i < rows.size(); ++i) {
        insert.Reset();
        for (int c = 0; c < rows[i].size(); ++c)
            insert.BindValue(c + 1, rows[i].at(c));
        if (!insert.Execute())
            return false;
        // Read before the tracks go in, since their inserts change the last inserted id.
        const qint64 musicId = db.LastInsertId();
        for (const TrackItem &track : plan.tracks.value(int(i))) {
            insertTrack.Reset();
            const QVariant values[] = {track.title, artists.Id(track.artistName), track.length, musicId,
                                       track.trackNumber, track.year, track.grade};
            for (int c = 0; c < int(std::size(values)); ++c)
                insertTrack.BindValue(c + 1, values[c]);
            if (!insertTrack.Execute())
                return false;
        }
    }
    return transaction.Commit();
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number, and max turns that into 1, so at least one post
    // is made.
    const int posts = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    const int repeats = argc > 2 ? std::max(1, atoi(argv[2])) : 3;
    const QString password = CSettings::DefaultCatalogPassword();
    QTemporaryDir dir;
    const struct
    {
        const char *name;
        QByteArray (*make)(int);
        bool zipped;
    } formats[] = {{"Tellico (.tc)", &Tellico, true}, {"musicinfo XML", &MusicInfo, false},
                   {"GCstar", &Gcstar, false}, {"Data Crow", &DataCrow, false}};
    bool ok = true;
    int run = 0;
    for (const auto &format : formats) {
        // run is raised here, so the first format has the file posts0 but catalogs named
        // ours1-0.muf and raw1-0.muf. The number keeps the formats apart in the shared folder.
        const QString file = dir.filePath(QStringLiteral("posts%1").arg(run++));
        QString error;
        if (format.zipped) {
            if (!WriteZip(file, {ZipEntry{QStringLiteral("tellico.xml"), format.make(posts), QString()}}, &error))
                return 1;
        } else {
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly) || out.write(format.make(posts)) < 0)
                return 1;
        }
        std::vector<double> ours, raw;
        double peak = 0;
        for (int r = 0; r < repeats; ++r) {
            // Every repeat gets new catalogs: posts left from an earlier repeat would be met by
            // the duplicate check and would change the count that is compared with posts.
            const QString oursPath = dir.filePath(QStringLiteral("ours%1-%2.muf").arg(run).arg(r));
            const QString rawPath = dir.filePath(QStringLiteral("raw%1-%2.muf").arg(run).arg(r));
            std::unique_ptr<CDatabase> oursDb, rawDb;
            if (!CatalogFile::CreateEmptyCatalog(oursPath, password) || !CatalogFile::CreateEmptyCatalog(rawPath, password)
                || !CDatabaseEx::OpenDatabase(oursDb, oursPath, password)
                || !CDatabaseEx::OpenDatabase(rawDb, rawPath, password))
                return 1;
            // Reset after the file and the catalogs are made, so the peak covers the import and
            // not the making of its input.
            BenchSupport::ResetPeakRss();
            QElapsedTimer timer;
            timer.start();
            ImportPlan plan;
            CollectionFormat found = CollectionFormat::Unknown;
            if (!PlanCollectionImport(oursDb.get(), file, plan, found, &error)
                || RunImport(oursDb.get(), plan, false, dir.filePath(QStringLiteral("images"))) != posts) {
                std::fprintf(stderr, "%s: import failed: %s\n", format.name, qPrintable(error));
                ok = false;
                break;
            }
            ours.push_back(double(timer.nsecsElapsed()) / 1e6);
            // Taken before InsertRaw builds its own copy of the rows, which would otherwise count
            // towards the import's peak.
            peak = std::max(peak, BenchSupport::PeakRssMb());
            timer.restart();
            // The raw time includes turning the plan into rows and collecting the lookup names, as
            // InsertRaw does both.
            if (!InsertRaw(*rawDb, plan))
                return 1;
            raw.push_back(double(timer.nsecsElapsed()) / 1e6);
            std::printf("%s run %d: import %.0f ms, raw insert %.0f ms\n", format.name, r + 1, ours.back(), raw.back());
        }
        // Empty when the first repeat failed, and then there is no median to take. After a later
        // failure the earlier repeats are still reported.
        if (ours.empty())
            continue;
        const QString name = QStringLiteral("%1 import of %2 posts").arg(QLatin1String(format.name)).arg(posts);
        // The report stands before "&& ok" so that it runs and prints even after an earlier
        // failure. One false result from here or from the next line makes the exit code 1.
        ok = BenchSupport::Report(name + QStringLiteral(" vs raw inserts"), BenchSupport::Median(ours), BenchSupport::Median(raw), 3.0) && ok;
        ok = BenchSupport::ReportBelow(name + QStringLiteral(", peak RSS"), peak, QStringLiteral("MB"), 200) && ok;
    }
    return ok ? 0 : 1;
}
