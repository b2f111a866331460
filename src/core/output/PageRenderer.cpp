/*
 * Transforms pages on one worker thread and returns them through the owner's event loop. Request
 * fills a single slot that Run empties, so a newer job replaces a waiting one. Numbers tell
 * Deliver whether a page is still wanted; the mutex guards the slot and the quit flag.
 */
#include "PageRenderer.h"

#include <QEventLoop>

CPageRenderer::CPageRenderer(CXslTransformer &transformer, QObject *parent)
    : QObject(parent), m_transformer(transformer), m_thread(1, [this](int) { Run(); })
{
}

CPageRenderer::~CPageRenderer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The worker uses this object's members, so it must be told to stop and joined before they
        // are destroyed.
        m_bQuit = true;
        m_cancelRunning = true;
    }
    m_wake.notify_all();
    m_thread.Join();
}

void CPageRenderer::Request(const QString &xmlPath, const QString &stylesheetPath)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pending = Job{xmlPath, stylesheetPath, ++m_nRequested};
        m_cancelRunning = true;
    }
    m_wake.notify_all();
}

void CPageRenderer::Cancel()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_pending.reset();
    m_cancelRunning = true;
    // Equal numbers mean idle. Cancelling after request 3 sets both to 4, so a page 3 already
    // queued is dropped.
    m_nDelivered = ++m_nRequested;
    EndWait();
}

void CPageRenderer::WaitForPage()
{
    if (!IsBusy())
        return;
    QEventLoop wait;
    QEventLoop *const outer = m_pWait;
    m_pWait = &wait;
    wait.exec(QEventLoop::ExcludeUserInputEvents);
    m_pWait = outer;
    // A nested wait may have received the page while the outer loop was hidden, so the outer one
    // is ended here.
    EndWait();
}

void CPageRenderer::EndWait()
{
    if (m_pWait && !IsBusy())
        m_pWait->quit();
}

void CPageRenderer::Run()
{
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_bQuit || m_pending.has_value(); });
            if (m_bQuit)
                return;
            job = *m_pending;
            m_pending.reset();
            // Cleared under the lock that takes the job, so a later request's cancel is not lost.
            m_cancelRunning = false;
        }
        XslLimits limits = XslLimits::DetailPage();
        limits.cancel = &m_cancelRunning;
        const XslResult page = m_transformer.TransformFile(job.xmlPath, job.stylesheetPath, limits);
        if (page.cancelled)
            continue;
        // Queued to the owner's thread; dropped by Qt if this object is gone by then.
        QMetaObject::invokeMethod(this, [this, number = job.number, page] { Deliver(number, page); },
                                  Qt::QueuedConnection);
    }
}

void CPageRenderer::Deliver(quint64 number, const XslResult &page)
{
    if (number != m_nRequested)
        return;
    m_nDelivered = number;
    Q_EMIT pageReady(page);
    EndWait();
}
