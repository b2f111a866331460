#pragma once

#include "output/XslTransformer.h"
#include "support/WorkerThreads.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>

class QEventLoop;

// Transforms pages on a thread of its own, so a slow or runaway template never stops the
// window; the page arrives through pageReady on the requesting thread. Only the page asked for
// last is delivered: a new request cancels the one still running.
class CPageRenderer final : public QObject
{
    Q_OBJECT

public:
    explicit CPageRenderer(CXslTransformer &transformer, QObject *parent = nullptr);
    ~CPageRenderer() override;

    void Request(const QString &xmlPath, const QString &stylesheetPath);
    // Drops what was asked for: no page is delivered for it.
    void Cancel();
    bool IsBusy() const { return m_nDelivered != m_nRequested; }
    // Waits (handling events, so the page can arrive) until the page asked for last is delivered.
    void WaitForPage();

Q_SIGNALS:
    void pageReady(const XslResult &page);

private:
    struct Job
    {
        QString xmlPath;
        QString stylesheetPath;
        quint64 number = 0;
    };
    void Run();
    void Deliver(quint64 number, const XslResult &page);
    void EndWait(); // once nothing asked for is still to come

    CXslTransformer &m_transformer;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::optional<Job> m_pending;
    bool m_bQuit = false;
    std::atomic_bool m_cancelRunning{false};
    quint64 m_nRequested = 0; // owner's thread only
    quint64 m_nDelivered = 0; // owner's thread only
    QEventLoop *m_pWait = nullptr; // WaitForPage's, while it waits
    CWorkerThreads m_thread;
};
