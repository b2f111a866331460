/*
 * Runs a blocking job on a worker thread while a local event loop keeps the modal dialog
 * answering. Cancel only sets m_cancel, which the job has to read for itself, so Run still waits
 * for the job to end. Status texts are queued to the UI thread, questions hold the worker until
 * they are answered, and messages wait in m_sink.
 */
#include "BackgroundLookup.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <memory>

CBackgroundLookup::CBackgroundLookup(QWidget *parent, const QString &title, const QString &firstStatus)
    : m_progress(firstStatus, QStringLiteral("&Cancel"), 0, 0, parent)
{
    m_progress.setWindowTitle(title);
    m_progress.setWindowModality(Qt::ApplicationModal);
    m_progress.setMinimumDuration(0);
    m_progress.setAutoClose(false);
    m_progress.setAutoReset(false);
    QObject::connect(&m_progress, &QProgressDialog::canceled, &m_progress, [this] {
        m_cancel = true;
        m_progress.setLabelText(QStringLiteral("Cancelling..."));
    });
}

std::function<void(const QString &)> CBackgroundLookup::StatusCallback(std::function<void(const QString &)> onStatus)
{
    QPointer<QProgressDialog> dialog(&m_progress);
    return [dialog, onStatus](const QString &text) {
        QMetaObject::invokeMethod(dialog, [dialog, onStatus, text] {
            if (dialog && !dialog->wasCanceled())
                dialog->setLabelText(text);
            if (onStatus)
                onStatus(text);
        }, Qt::QueuedConnection);
    };
}

int CBackgroundLookup::AskOnUiThread(const std::function<int(QWidget *parent)> &ask)
{
    int answer = -1;
    if (m_cancel)
        return answer;
    // The worker stands still until ask has returned, which is why locals can be captured by
    // reference. Called on the UI thread itself, this would deadlock.
    QMetaObject::invokeMethod(&m_progress, [this, &ask, &answer] { answer = ask(&m_progress); },
                              Qt::BlockingQueuedConnection);
    return answer;
}

bool CBackgroundLookup::Run(const std::function<void()> &work)
{
    std::unique_ptr<QThread> worker(QThread::create(work));
    QEventLoop loop;
    // Connected before the start, so a job that ends at once still has its quit waiting when the
    // loop begins.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    m_progress.show();
    worker->start();
    loop.exec();
    worker->wait();
    m_progress.hide();
    m_sink.Replay(MessageSink());
    return !m_cancel;
}
