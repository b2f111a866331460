#pragma once

#include <QObject>
#include <QString>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

// Work run on a thread of its own so the window never waits for it: what the work reports, and
// its end, arrive on the owner's thread by queued signals; Cancel sets a flag the work polls; the
// thread is joined before the task goes. One work at a time.
class CBackgroundTask final : public QObject
{
    Q_OBJECT

public:
    explicit CBackgroundTask(QObject *parent = nullptr);
    ~CBackgroundTask() override; // cancels and waits for the work

    void Start(std::function<void()> work, QThread::Priority priority = QThread::InheritPriority);
    bool IsRunning() const { return m_pThread != nullptr; }
    void Cancel() { m_cancel = true; }
    bool IsCancelled() const { return m_cancel; }
    // For the work to poll; cleared when the next work starts.
    const std::atomic_bool *CancelFlag() const { return &m_cancel; }

    // For the work: reach the owner's thread as progressed() and statusChanged().
    void ReportProgress(qint64 done, qint64 total) { Q_EMIT progressed(done, total); }
    void ReportStatus(const QString &text) { Q_EMIT statusChanged(text); }

    // Handles events until the work has ended: for a modal flow (behind a modal progress dialog)
    // whose caller needs the result before it goes on.
    void WaitHandlingEvents();
    // Waits for the work to end without handling events, and without finished(): for work that
    // was cancelled and ends at once.
    void Join();

Q_SIGNALS:
    void progressed(qint64 done, qint64 total);
    void statusChanged(const QString &text);
    // The work has ended and its thread is gone; what it made may be read now.
    void finished();

private:
    void OnThreadEnded(quint64 run);

    std::unique_ptr<QThread> m_pThread;
    quint64 m_nRun = 0; // tells a stale end of a joined work from the running one's
    std::atomic_bool m_cancel{false};
};
