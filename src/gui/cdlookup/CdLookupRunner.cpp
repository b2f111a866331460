#include "CdLookupRunner.h"

#include "FreedbMatchDlg.h"
#include "cdlookup/FreedbClient.h"
#include "settings/Settings.h"
#include "support/MessageSink.h"

#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Keeps what the lookup thread would tell the user, to be shown on the user-interface thread.
class CDeferredSink final : public IMessageSink
{
public:
    void ShowMessage(MessageKind kind, const QString &text) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_messages.emplace_back(kind, text);
    }
    bool AskYesNo(const QString &) override { return false; }

    void Replay(IMessageSink &sink)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (const auto &[kind, text] : m_messages)
            sink.ShowMessage(kind, text);
        m_messages.clear();
    }

private:
    std::mutex m_mutex;
    std::vector<std::pair<MessageKind, QString>> m_messages;
};

} // namespace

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
