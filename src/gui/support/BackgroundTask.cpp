/*
 * Runs one piece of work at a time on its own thread and hands its end back to the owner's thread,
 * where OnThreadEnded joins it and emits finished.
 */
#include "BackgroundTask.h"

#include <QEventLoop>

CBackgroundTask::CBackgroundTask(QObject *parent) : QObject(parent)
{
}

CBackgroundTask::~CBackgroundTask()
{
    Cancel();
    Join();
}

void CBackgroundTask::Start(std::function<void()> work, QThread::Priority priority)
{
    Q_ASSERT(!IsRunning());
    m_cancel = false;
    const quint64 run = ++m_nRun;
    m_pThread.reset(QThread::create(std::move(work)));
    // Queued: the end is handled on the owner's thread, after every report the work sent.
    connect(m_pThread.get(), &QThread::finished, this, [this, run] { OnThreadEnded(run); }, Qt::QueuedConnection);
    m_pThread->start(priority);
}

void CBackgroundTask::OnThreadEnded(quint64 run)
{
    // If run 1 was joined and run 2 started, the queued end of run 1 arrives with 1 against 2 and
    // must not touch the new thread.
    if (run != m_nRun || !m_pThread)
        return; // joined already
    // QThread emits finished slightly before the thread has really stopped, and deleting it while
    // it runs is fatal.
    m_pThread->wait();
    m_pThread.reset();
    Q_EMIT finished();
}

void CBackgroundTask::WaitHandlingEvents()
{
    if (!IsRunning())
        return;
    QEventLoop loop;
    connect(this, &CBackgroundTask::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

void CBackgroundTask::Join()
{
    if (!m_pThread)
        return;
    m_pThread->wait();
    m_pThread.reset();
}
