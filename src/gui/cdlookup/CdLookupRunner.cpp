#include "CdLookupRunner.h"

#include "FreedbMatchDlg.h"
#include "cdlookup/FreedbClient.h"
#include "settings/Settings.h"
#include "support/DeferredSink.h"
#include "support/MessageSink.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <atomic>
#include <memory>

CLookupResult RunCdLookup(QWidget *parent, const QString &drive, const CSettings &settings,
                          const std::function<void(const QString &)> &onStatus)
{
    QProgressDialog progress(QStringLiteral("Computing Disc ID"), QStringLiteral("&Cancel"), 0, 0, parent);
    progress.setWindowTitle(QStringLiteral("Get info from FreeDB"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.setAutoClose(false);
    progress.setAutoReset(false);

    std::atomic_bool cancel{false};
    CDeferredSink deferred;
    const CFreedbServer server = CFreedbServer::FromSettings(settings);
    CFreedbClient client;
    client.ApplySettings(settings);
    client.SetCancelFlag(&cancel);
    client.SetMessageSink(&deferred);
    QPointer<QProgressDialog> dialog(&progress);
    client.SetStatusCallback([dialog, onStatus](const QString &text) {
        QMetaObject::invokeMethod(dialog, [dialog, onStatus, text] {
            if (dialog && !dialog->wasCanceled())
                dialog->setLabelText(text);
            if (onStatus)
                onStatus(text);
        }, Qt::QueuedConnection);
    });
    client.SetMatchChooser([&progress, &cancel](const CFreedbMatchArray &matches) {
        int chosen = -1;
        if (cancel)
            return chosen;
        QMetaObject::invokeMethod(&progress, [&progress, &matches, &chosen] {
            CFreedbMatchDlg chooser(matches, &progress);
            if (chooser.exec() == QDialog::Accepted)
                chosen = chooser.ChosenIndex();
        }, Qt::BlockingQueuedConnection);
        return chosen;
    });
    QObject::connect(&progress, &QProgressDialog::canceled, &progress, [&cancel, &progress] {
        cancel = true;
        progress.setLabelText(QStringLiteral("Cancelling..."));
    });

    CLookupResult result;
    std::unique_ptr<QThread> worker(QThread::create([&] { client.LookupDisc(drive, server, result); }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    progress.show();
    worker->start();
    loop.exec();
    worker->wait();
    progress.hide();

    deferred.Replay(MessageSink());
    if (cancel)
        result = CLookupResult();
    return result;
}
