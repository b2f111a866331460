/*
 * Runs a MusicBrainz lookup behind a waiting dialog and returns its result with the covers
 * fetched. The three public lookups differ only in the work function they pass to RunMbLookup,
 * which sets up the web service, the release chooser and the status reports for them. One cancel
 * flag, that of the background lookup, is shared by the HTTP calls, the service and the cover
 * download, so a single Cancel reaches them all.
 */
#include "MbLookupRunner.h"

#include "MbReleaseDlg.h"
#include "musicbrainz/CoverArt.h"
#include "musicbrainz/MbHttp.h"
#include "settings/Settings.h"
#include "support/BackgroundLookup.h"

CMbLookupResult RunMbLookup(QWidget *parent, const CSettings &settings, const MbLookupWork &work, const MbStatus &onStatus)
{
    CBackgroundLookup lookup(parent, QStringLiteral("Get info from MusicBrainz"), QStringLiteral("Please wait..."));
    CMbWebService service(settings.MusicBrainzServer(), MakeMbHttpGet(CHttpProxy(), lookup.CancelFlag()));
    service.SetUserAgent(CMbWebService::DefaultUserAgent(settings));
    service.SetCancelFlag(lookup.CancelFlag());
    // The work calls this when it needs a release picked from several. Widgets belong to the GUI
    // thread, so the dialog is opened through AskOnUiThread. Leaving the dialog without accepting
    // gives -1 instead of an index.
    const MbReleaseChooser choose = [&lookup](const CMbReleaseArray &releases) {
        return lookup.AskOnUiThread([&releases](QWidget *parent) {
            CMbReleaseDlg chooser(releases, parent);
            return chooser.exec() == QDialog::Accepted ? chooser.ChosenIndex() : -1;
        });
    };
    CMbLookupResult result;
    const MbStatus status = lookup.StatusCallback(onStatus);
    // The server and user agent are read into local strings before Run, so the work does not go
    // back to the settings for them.
    const QString coverServer = settings.CoverArtServer();
    const QString userAgent = CMbWebService::DefaultUserAgent(settings);
    const bool finished = lookup.Run([&] {
        work(service, choose, status, lookup.Sink(), result);
        if (result.outcome != CLookupResult::Found)
            return;
        // QTemporaryDir deletes its folder when destroyed. The shared pointer keeps the cover
        // files on disk as long as some copy of the result exists.
        result.coverFolder = std::make_shared<QTemporaryDir>();
        // Trouble with the covers does not undo the find: the outcome stays Found and only
        // coverError tells of it.
        if (!result.coverFolder->isValid())
            result.coverError = QStringLiteral("No temporary folder could be made for the covers.");
        else
            DownloadCovers(coverServer, result.release.mbid, userAgent, result.coverFolder->path(),
                           lookup.CancelFlag(), result.item.frontImage, result.item.backImage, result.coverError);
    });
    // An unfinished run may have filled part of the result, so it is replaced by a default one.
    if (!finished)
        result = CMbLookupResult();
    return result;
}

CMbLookupResult RunMbDiscLookup(QWidget *parent, const CSettings &settings, const QString &drive, const MbStatus &onStatus)
{
    // Capturing by reference is enough here, because the work is used only during this call.
    return RunMbLookup(parent, settings, [&drive](CMbWebService &service, const MbReleaseChooser &choose,
                                                  const MbStatus &status, IMessageSink &sink, CMbLookupResult &result) {
        LookupMbDisc(drive, service, choose, status, sink, result);
    }, onStatus);
}

CMbLookupResult RunMbReleaseLookup(QWidget *parent, const CSettings &settings, const QString &mbid, const MbStatus &onStatus)
{
    // The release is already named by its id, so the chooser and the message sink are left unused.
    return RunMbLookup(parent, settings, [&mbid](CMbWebService &service, const MbReleaseChooser &, const MbStatus &status,
                                                 IMessageSink &, CMbLookupResult &result) {
        LookupMbRelease(mbid, service, status, result);
    }, onStatus);
}

CMbLookupResult RunMbSearch(QWidget *parent, const CSettings &settings, const CMbSearch &search, const MbStatus &onStatus)
{
    // A search can use the chooser, unlike the lookup by id, but it does not take the message
    // sink.
    return RunMbLookup(parent, settings, [&search](CMbWebService &service, const MbReleaseChooser &choose,
                                                   const MbStatus &status, IMessageSink &, CMbLookupResult &result) {
        LookupMbSearch(search, service, choose, status, result);
    }, onStatus);
}
