/*
 * Ties a worker task to a modal progress dialog. Run starts the work and handles events until it
 * ends, which is what lets status texts, Cancel and the worker's questions be served meanwhile;
 * messages kept in the sink are replayed after that.
 */
#include "BackgroundLookup.h"

CBackgroundLookup::CBackgroundLookup(QWidget *parent, const QString &title, const QString &firstStatus)
    : m_progress(firstStatus, QStringLiteral("&Cancel"), 0, 0, parent)
{
    m_progress.setWindowTitle(title);
    m_progress.setWindowModality(Qt::ApplicationModal);
    m_progress.setMinimumDuration(0);
    m_progress.setAutoClose(false);
    m_progress.setAutoReset(false);
    QObject::connect(&m_progress, &QProgressDialog::canceled, &m_progress, [this] {
        m_task.Cancel();
        m_progress.setLabelText(QStringLiteral("Cancelling..."));
    });
    QObject::connect(&m_task, &CBackgroundTask::statusChanged, &m_progress, [this](const QString &text) {
        // A status text still queued when the user cancels must not replace the cancelling text.
        if (!m_progress.wasCanceled())
            m_progress.setLabelText(text);
        if (m_onStatus)
            m_onStatus(text);
    });
}

std::function<void(const QString &)> CBackgroundLookup::StatusCallback(std::function<void(const QString &)> onStatus)
{
    m_onStatus = std::move(onStatus);
    // The returned function holds this object, so it must not be called after the lookup is gone.
    return [this](const QString &text) { m_task.ReportStatus(text); };
}

int CBackgroundLookup::AskOnUiThread(const std::function<int(QWidget *parent)> &ask)
{
    int answer = -1;
    if (m_task.IsCancelled())
        return answer;
    // Blocks the worker until ask has returned, which keeps the captured references valid. Called
    // on the user-interface thread itself it would deadlock.
    QMetaObject::invokeMethod(&m_progress, [this, &ask, &answer] { answer = ask(&m_progress); },
                              Qt::BlockingQueuedConnection);
    return answer;
}

bool CBackgroundLookup::Run(const std::function<void()> &work)
{
    m_progress.show();
    m_task.Start(work);
    m_task.WaitHandlingEvents();
    m_progress.hide();
    m_sink.Replay(MessageSink());
    return !m_task.IsCancelled();
}
