#include "XslRun.h"

#include "LibxmlMemory.h"
#include "XslEnvironment.h"

#include <QElapsedTimer>
#include <QThread>

#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <condition_variable>
#include <mutex>

namespace {

constexpr uint kStackBytes = 256u << 20; // reserved, not committed: deep nesting needs it
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// What the two threads share. The watcher may stop the transformation only while the worker
// has it published, so it never touches a context that is gone.
struct SharedState
{
    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool finished = false;
    xsltTransformContextPtr ctxt = nullptr;
    std::atomic<int> stop{XslRunOutcome::Done};
};

void Publish(SharedState &shared, xsltTransformContextPtr ctxt)
{
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.ctxt = ctxt;
    if (ctxt && shared.stop != XslRunOutcome::Done)
        XslEnvironment::StopTransformation(ctxt);
}

XslRunOutcome Work(SharedState &shared, xsltStylesheetPtr style, const QString &xmlPath, const XslLimits &limits)
{
    XslRunOutcome outcome;
    XslEnvironment::CErrorCapture capture;
    xmlDocPtr doc = XslEnvironment::ReadFile(xmlPath, [&shared] { return shared.stop == XslRunOutcome::Done; });
    if (!doc) {
        outcome.stop = XslRunOutcome::Unreadable;
        outcome.messages = capture.Text();
        return outcome;
    }
    xsltTransformContextPtr ctxt = xsltNewTransformContext(style, doc);
    if (!ctxt) {
        xmlFreeDoc(doc);
        outcome.messages = capture.Text();
        return outcome;
    }
    xsltSetCtxtSecurityPrefs(XslEnvironment::Prepare(), ctxt);
    if (limits.maxDepth > 0)
        ctxt->maxTemplateDepth = limits.maxDepth;
    {
        LibxmlMemory::CBudget budget(limits.memoryLimitBytes > 0 ? limits.memoryLimitBytes : qint64(1) << 60);
        budget.Watch(ctxt);
        Publish(shared, ctxt);
        xmlDocPtr result = xsltApplyStylesheetUser(style, doc, nullptr, nullptr, nullptr, ctxt);
        Publish(shared, nullptr);
        const bool transformed = result && ctxt->state == XSLT_STATE_OK && !budget.Exceeded();
        xmlChar *bytes = nullptr;
        int size = 0;
        const bool saved = transformed && xsltSaveResultToString(&bytes, &size, result, style) == 0;
        if (saved)
            outcome.html = QByteArray(reinterpret_cast<const char *>(bytes), size);
        xmlFree(bytes);
        xmlFreeDoc(result);
        if (budget.Exceeded())
            outcome.stop = XslRunOutcome::MemoryLimit;
        else if (!transformed)
            outcome.stop = XslRunOutcome::Failed;
        else
            outcome.stop = saved ? XslRunOutcome::Done : XslRunOutcome::Unwritable;
    }
    xsltFreeTransformContext(ctxt);
    xmlFreeDoc(doc);
    outcome.messages = capture.Text();
    return outcome;
}

} // namespace

XslRunOutcome RunTransformation(xsltStylesheetPtr style, const QString &xmlPath, const XslLimits &limits)
{
    SharedState shared;
    XslRunOutcome outcome;
    QThread *worker = QThread::create([&] {
        outcome = Work(shared, style, xmlPath, limits);
        std::lock_guard<std::mutex> lock(shared.mutex);
        shared.finished = true;
        shared.finishedChanged.notify_all();
    });
    worker->setStackSize(kStackBytes);
    worker->start();

    QElapsedTimer clock;
    clock.start();
    {
        std::unique_lock<std::mutex> lock(shared.mutex);
        while (!shared.finished) {
            shared.finishedChanged.wait_for(lock, kPollInterval);
            if (shared.finished || shared.stop != XslRunOutcome::Done)
                continue;
            if (limits.cancel && limits.cancel->load())
                shared.stop = XslRunOutcome::Cancelled;
            else if (limits.timeLimitMs > 0 && clock.elapsed() > limits.timeLimitMs)
                shared.stop = XslRunOutcome::TimeLimit;
            if (shared.stop != XslRunOutcome::Done && shared.ctxt)
                XslEnvironment::StopTransformation(shared.ctxt);
        }
    }
    worker->wait();
    delete worker;
    // A stop the watcher asked for explains whatever failure followed it.
    if (shared.stop != XslRunOutcome::Done) {
        outcome.stop = XslRunOutcome::Stop(shared.stop.load());
        outcome.html.clear();
    }
    return outcome;
}
