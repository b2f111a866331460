#include "XslRun.h"

#include "LibxmlMemory.h"
#include "XslEnvironment.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <condition_variable>
#include <malloc.h>
#include <memory>
#include <pthread.h>
#include <mutex>

namespace {

constexpr size_t kStackBytes = size_t(256) << 20; // reserved, not committed: deep nesting needs it
constexpr auto kPollInterval = std::chrono::milliseconds(20);
// After a transformation this big, the freed memory goes back to the system at once.
constexpr qint64 kTrimAfterBytes = qint64(32) << 20;

// What the two threads share; the worker keeps it (and the stylesheet) alive for as long as it
// runs, so the watcher can return the moment it stops the transformation and leave the
// clearing up (freeing a tree of a million nodes takes a while) to the worker.
struct SharedState
{
    std::shared_ptr<_xsltStylesheet> style;
    QString xmlPath;
    int maxDepth = 0;
    qint64 memoryLimitBytes = 0;

    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool finished = false;
    XslRunOutcome outcome;
    // The watcher may stop the transformation only while the worker has it published, so it
    // never touches a context that is gone.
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

XslRunOutcome Work(SharedState &shared)
{
    XslRunOutcome outcome;
    XslEnvironment::CErrorCapture capture;
    xmlDocPtr doc =
        XslEnvironment::ReadFile(shared.xmlPath, [&shared] { return shared.stop == XslRunOutcome::Done; });
    if (!doc) {
        outcome.stop = XslRunOutcome::Unreadable;
        outcome.messages = capture.Text();
        return outcome;
    }
    xsltTransformContextPtr ctxt = xsltNewTransformContext(shared.style.get(), doc);
    if (!ctxt) {
        xmlFreeDoc(doc);
        outcome.messages = capture.Text();
        return outcome;
    }
    xsltSetCtxtSecurityPrefs(XslEnvironment::Prepare(), ctxt);
    if (shared.maxDepth > 0)
        ctxt->maxTemplateDepth = shared.maxDepth;
    {
        LibxmlMemory::CBudget budget(shared.memoryLimitBytes > 0 ? shared.memoryLimitBytes : qint64(1) << 60);
        budget.Watch(ctxt);
        Publish(shared, ctxt);
        xmlDocPtr result = xsltApplyStylesheetUser(shared.style.get(), doc, nullptr, nullptr, nullptr, ctxt);
        Publish(shared, nullptr);
        const bool transformed = result && ctxt->state == XSLT_STATE_OK && !budget.Exceeded();
        // The input tree is most of the memory, and the result holds nothing of it (its strings
        // live in the stylesheet's dictionary), so it goes before the result is serialised, and
        // the result tree goes before its text is copied.
        budget.Watch(nullptr);
        xsltFreeTransformContext(ctxt);
        xmlFreeDoc(doc);
        xmlChar *bytes = nullptr;
        int size = 0;
        const bool saved = transformed && shared.stop == XslRunOutcome::Done
            && xsltSaveResultToString(&bytes, &size, result, shared.style.get()) == 0;
        xmlFreeDoc(result);
        if (saved)
            outcome.html = QByteArray(reinterpret_cast<const char *>(bytes), size);
        xmlFree(bytes);
        if (budget.Exceeded())
            outcome.stop = XslRunOutcome::MemoryLimit;
        else if (!transformed)
            outcome.stop = XslRunOutcome::Failed;
        else
            outcome.stop = saved ? XslRunOutcome::Done : XslRunOutcome::Unwritable;
    }
    if (QFileInfo(shared.xmlPath).size() > kTrimAfterBytes)
        malloc_trim(0);
    outcome.messages = capture.Text();
    return outcome;
}

void *WorkerMain(void *argument)
{
    std::unique_ptr<std::shared_ptr<SharedState>> keep(static_cast<std::shared_ptr<SharedState> *>(argument));
    SharedState &shared = **keep;
    XslRunOutcome outcome = Work(shared);
    std::lock_guard<std::mutex> lock(shared.mutex);
    shared.outcome = std::move(outcome);
    shared.finished = true;
    shared.finishedChanged.notify_all();
    return nullptr;
}

// A detached thread with a stack deep enough for the nesting allowed.
bool StartWorker(const std::shared_ptr<SharedState> &shared)
{
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    pthread_attr_setstacksize(&attributes, kStackBytes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    auto *argument = new std::shared_ptr<SharedState>(shared);
    pthread_t thread;
    const bool started = pthread_create(&thread, &attributes, WorkerMain, argument) == 0;
    pthread_attr_destroy(&attributes);
    if (!started)
        delete argument;
    return started;
}

} // namespace

XslRunOutcome RunTransformation(const std::shared_ptr<_xsltStylesheet> &style, const QString &xmlPath,
                                const XslLimits &limits)
{
    auto shared = std::make_shared<SharedState>();
    shared->style = style;
    shared->xmlPath = xmlPath;
    shared->maxDepth = limits.maxDepth;
    shared->memoryLimitBytes = limits.memoryLimitBytes;
    if (!StartWorker(shared)) {
        XslRunOutcome failed;
        failed.messages = QStringLiteral("No thread could be started for the transformation.");
        return failed;
    }

    QElapsedTimer clock;
    clock.start();
    std::unique_lock<std::mutex> lock(shared->mutex);
    while (!shared->finished) {
        shared->finishedChanged.wait_for(lock, kPollInterval);
        if (shared->finished)
            break;
        if (limits.cancel && limits.cancel->load())
            shared->stop = XslRunOutcome::Cancelled;
        else if (limits.timeLimitMs > 0 && clock.elapsed() > limits.timeLimitMs)
            shared->stop = XslRunOutcome::TimeLimit;
        if (shared->stop != XslRunOutcome::Done) {
            // Stopped: the answer is known now; the worker ends on its own.
            if (shared->ctxt)
                XslEnvironment::StopTransformation(shared->ctxt);
            XslRunOutcome stopped;
            stopped.stop = XslRunOutcome::Stop(shared->stop.load());
            return stopped;
        }
    }
    return std::move(shared->outcome);
}
