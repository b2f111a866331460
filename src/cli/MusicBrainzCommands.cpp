// MusicBrainz commands: a disc's releases, release searches, and posts added from a release.
#include "CliCatalog.h"
#include "CliCommand.h"
#include "ItemFields.h"
#include "LookupOutput.h"

#include "musicbrainz/CoverArt.h"
#include "musicbrainz/MbHttp.h"
#include "musicbrainz/MbLookup.h"
#include "settings/Settings.h"
#include "storage/CatalogFile.h"
#include "storage/MusicRecord.h"
#include "support/MessageSink.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <memory>

namespace {

// Writes to stderr, so redirecting standard output does not catch these lines. Both lookups below
// take it as their progress callback, and RunAddRelease also uses it for the cover warning.
void PrintStatus(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// An empty server falls back to the setting. The user agent is set before the service is handed
// out, so the commands here cannot send a request without it.
CMbWebService MakeService(const QString &server, const CSettings &settings)
{
    CMbWebService service(server.isEmpty() ? settings.MusicBrainzServer() : server, MakeMbHttpGet());
    service.SetUserAgent(CMbWebService::DefaultUserAgent(settings));
    return service;
}

int RunFindRelease(const CliCommand &self, CliContext &context)
{
    QStringList args = context.args;
    QString server;
    CMbSearch search;
    // Each call takes its option out of the copied list, so a word still left at the end is one
    // the command does not know and ends in a usage error.
    if (!CliTakeOption(args, QStringLiteral("--server"), server) || !CliTakeOption(args, QStringLiteral("--barcode"), search.barcode)
        || !CliTakeOption(args, QStringLiteral("--catno"), search.catalogNumber)
        || !CliTakeOption(args, QStringLiteral("--artist"), search.artist) || !CliTakeOption(args, QStringLiteral("--title"), search.title)
        || !args.isEmpty())
        return CliUsageError(self);
    // Counts the ways to search that were given, with artist and title together as one. A barcode
    // plus an artist gives 1 + 0 + 1 = 2 and is refused, as is no option at all with 0. A title
    // alone gives 1 and passes here, so the check on ArtistTitle below has to catch the missing
    // half.
    const int ways = int(!search.barcode.isEmpty()) + int(!search.catalogNumber.isEmpty())
                     + int(!search.artist.isEmpty() || !search.title.isEmpty());
    if (ways != 1)
        return CliUsageError(self);
    search.kind = !search.barcode.isEmpty() ? CMbSearch::Barcode
                  : !search.catalogNumber.isEmpty() ? CMbSearch::CatalogNumber : CMbSearch::ArtistTitle;
    if (search.kind == CMbSearch::ArtistTitle && (search.artist.isEmpty() || search.title.isEmpty()))
        return CliUsageError(self);

    const CSettings settings;
    CMbWebService service = MakeService(server, settings);
    CMbReleaseArray releases;
    if (!service.Search(search, releases))
        return CliFail(service.LastError());
    if (releases.isEmpty())
        return CliFail(QStringLiteral("No release matches the search."));
    // One line of eight tab-separated columns per release. An empty value keeps its tab, so the
    // column positions stay fixed. The mbid comes first because it is what add-release expects
    // after FILE.
    for (const CMbRelease &r : releases)
        CliPrint(QStringList{r.mbid, r.artist, r.title, r.date, r.country, r.label, r.catalogNumber, r.barcode}.join(QLatin1Char('\t')));
    return CLI_OK;
}

// The order of steps limits what a failure leaves behind: the catalog is opened before the web
// service is asked, and the item is checked for storability before AddCovers can put images into
// the image folder.
int RunAddRelease(const CliCommand &self, CliContext &context)
{
    QStringList args = context.args;
    QString server;
    QString coverServer;
    if (!CliTakeOption(args, QStringLiteral("--server"), server)
        || !CliTakeOption(args, QStringLiteral("--cover-server"), coverServer) || args.size() != 2)
        return CliUsageError(self);
    const CSettings settings;
    std::unique_ptr<CDatabase> db;
    if (!OpenCatalogToChange(context, args.at(0), db))
        return CLI_FAILED;
    CMbWebService service = MakeService(server, settings);
    CMbLookupResult result;
    if (!LookupMbRelease(args.at(1), service, PrintStatus, result))
        return CliFail(result.status);
    if (const QString why = WhyNotStorable(result.item); !why.isEmpty())
        return CliBadInput(why);
    const QString imageDir = settings.ImagePath();
    QString error;
    // The post is worth having without its covers.
    if (!AddCovers(coverServer.isEmpty() ? settings.CoverArtServer() : coverServer, result.release.mbid,
                   CMbWebService::DefaultUserAgent(settings), imageDir, nullptr, result.item, error))
        PrintStatus(QStringLiteral("Warning: the post is added without covers. %1").arg(error));
    // Taken before the save and compared afterwards, so that the general message below is a
    // fallback for a save that showed no message itself.
    const int reported = CliMessagesShown();
    const qint32 id = CMusicRecord().SaveItemWithTracks(db.get(), result.item, -1, result.tracks);
    if (id == -1) {
        // The covers were fetched before the save, so a failed save would leave image files that
        // no post refers to. An empty name means there is no cover on that side; joined to the
        // folder it would name the folder itself.
        for (const QString &cover : {result.item.frontImage, result.item.backImage}) {
            if (!cover.isEmpty())
                QFile::remove(QDir(imageDir).filePath(cover));
        }
        return CliFailUnlessReported(reported, QStringLiteral("The post was not saved in %1.").arg(args.at(0)));
    }
    CliPrint(QString::number(id));
    return CLI_OK;
}

} // namespace

int RunMusicBrainzDiscLookup(const QString &drive, const QString &server)
{
    const CSettings settings;
    CMbWebService service = MakeService(server, settings);
    CMbLookupResult result;
    // A failed lookup may leave the status empty. There is then no text to show, and the exit code
    // alone tells of the failure.
    if (!LookupMbDisc(drive, service, {}, PrintStatus, MessageSink(), result))
        return result.status.isEmpty() ? CLI_FAILED : CliFail(result.status);
    PrintLookupResult(result);
    return CLI_OK;
}

void RegisterMusicBrainzCommands(CliCommandTable &table)
{
    // The usage texts are written by hand, so an option added to one of the functions above must
    // be added to its text here too.
    RegisterCommand(table, QStringLiteral("find-release"),
                    QStringLiteral("find-release (--barcode CODE | --catno TEXT | --artist A --title T) [--server URL]"),
                    RunFindRelease);
    RegisterCommand(table, QStringLiteral("add-release"), QStringLiteral("add-release FILE MBID [--server URL] [--cover-server URL]"),
                    RunAddRelease);
}
