#include "MbLookupRunner.h"

#include "MbReleaseDlg.h"
#include "musicbrainz/MbHttp.h"
#include "settings/Settings.h"
#include "support/DeferredSink.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <atomic>
#include <memory>

CMbLookupResult RunMbLookup(QWidget *parent, const CSettings &settings, const MbLookupWork &work, const MbStatus &onStatus)
{
    QProgressDialog progress(QStringLiteral("Please wait..."), QStringLiteral("&Cancel"), 0, 0, parent);
    progress.setWindowTitle(QStringLiteral("Get info from MusicBrainz"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);

    std::atomic_bool cancel{false};
    CDeferredSink deferred;
    CMbWebService service(settings.MusicBrainzServer(), MakeMbHttpGet(CHttpProxy(), &cancel));
    service.SetUserAgent(CMbWebService::DefaultUserAgent(settings));
    service.SetCancelFlag(&cancel);
    QPointer<QProgressDialog> dialog(&progress);
    const MbStatus status = [dialog, onStatus](const QString &text) {
        QMetaObject::invokeMethod(dialog, [dialog, onStatus, text] {
            if (dialog && !dialog->wasCanceled())
                dialog->setLabelText(text);
            if (onStatus)
                onStatus(text);
        }, Qt::QueuedConnection);
    };
    const MbReleaseChooser choose = [&progress, &cancel](const CMbReleaseArray &releases) {
        int chosen = -1;
        if (cancel)
            return chosen;
        QMetaObject::invokeMethod(&progress, [&progress, &releases, &chosen] {
            CMbReleaseDlg chooser(releases, &progress);
            if (chooser.exec() == QDialog::Accepted)
                chosen = chooser.ChosenIndex();
        }, Qt::BlockingQueuedConnection);
        return chosen;
    };
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&cancel, &progress] {
        cancel = true;
        progress.setLabelText(QStringLiteral("Cancelling..."));
    });

    CMbLookupResult result;
    std::unique_ptr<QThread> worker(QThread::create([&] { work(service, choose, status, deferred, result); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    progress.show();
    worker->start();
    loop.exec();
    worker->wait();
    progress.hide();

    deferred.Replay(MessageSink());
    if (cancel)
        result = CMbLookupResult();
    return result;
}

CMbLookupResult RunMbDiscLookup(QWidget *parent, const CSettings &settings, const QString &drive, const MbStatus &onStatus)
{
    return RunMbLookup(parent, settings, [&drive](CMbWebService &service, const MbReleaseChooser &choose,
                                                  const MbStatus &status, IMessageSink &sink, CMbLookupResult &result) {
        LookupMbDisc(drive, service, choose, status, sink, result);
    }, onStatus);
}

CMbLookupResult RunMbReleaseLookup(QWidget *parent, const CSettings &settings, const QString &mbid, const MbStatus &onStatus)
{
    return RunMbLookup(parent, settings, [&mbid](CMbWebService &service, const MbReleaseChooser &, const MbStatus &status,
                                                 IMessageSink &, CMbLookupResult &result) {
        LookupMbRelease(mbid, service, status, result);
    }, onStatus);
}

CMbLookupResult RunMbSearch(QWidget *parent, const CSettings &settings, const CMbSearch &search, const MbStatus &onStatus)
{
    return RunMbLookup(parent, settings, [&search](CMbWebService &service, const MbReleaseChooser &choose,
                                                   const MbStatus &status, IMessageSink &, CMbLookupResult &result) {
        LookupMbSearch(search, service, choose, status, result);
    }, onStatus);
}
