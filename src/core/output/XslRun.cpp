#include "XslRun.h"

#include "LibxmlMemory.h"
#include "XslEnvironment.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cctype>
#include <condition_variable>
#include <functional>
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

// A stylesheet that can take a long list a part at a time says so with <print:in-parts/> in the
// program's namespace at its top level (posts="N" sets the part's size); it gets the parameters
// part, first-post and post-count, so that what it shows once or counts stays right. Any other
// stylesheet gets the whole document at once.
constexpr char kPrintNamespace[] = "urn:calyx-music:print";
constexpr int kPostsPerPart = 500;

int PostsPerPart(const xsltStylesheet &style)
{
    const xmlNodePtr sheet = style.doc ? xmlDocGetRootElement(style.doc) : nullptr;
    for (xmlNodePtr node = sheet ? sheet->children : nullptr; node; node = node->next) {
        if (node->type != XML_ELEMENT_NODE || !node->ns || !xmlStrEqual(node->ns->href, BAD_CAST kPrintNamespace)
            || !xmlStrEqual(node->name, BAD_CAST "in-parts"))
            continue;
        xmlChar *posts = xmlGetProp(node, BAD_CAST "posts");
        const int size = posts ? QByteArray(reinterpret_cast<const char *>(posts)).toInt() : 0;
        xmlFree(posts);
        return size > 0 ? size : kPostsPerPart;
    }
    return 0;
}

// The pages of the parts as one page: each later part's body goes where the first one's ends.
class CPageJoin
{
public:
    void Add(const QByteArray &page)
    {
        const QByteArray lower = page.toLower();
        const qsizetype end = lower.lastIndexOf("</body");
        if (m_bFirst) {
            m_bFirst = false;
            m_head = end < 0 ? page : page.left(end);
            m_tail = end < 0 ? QByteArray() : page.mid(end);
            return;
        }
        const qsizetype start = BodyStart(lower);
        m_head += start < 0 || end < start ? page : page.mid(start, end - start);
    }
    QByteArray Take() { return m_head + m_tail; }

private:
    // Just after the body's start tag; -1 when there is none.
    static qsizetype BodyStart(const QByteArray &lower)
    {
        for (qsizetype at = lower.indexOf("<body"); at >= 0; at = lower.indexOf("<body", at + 1)) {
            const char next = at + 5 < lower.size() ? lower.at(at + 5) : '\0';
            if (next == '>' || next == '/' || std::isspace(static_cast<unsigned char>(next))) {
                const qsizetype close = lower.indexOf('>', at);
                return close < 0 ? -1 : close + 1;
            }
        }
        return -1;
    }

    bool m_bFirst = true;
    QByteArray m_head;
    QByteArray m_tail;
};

// One document through the stylesheet; the document is freed. params as libxslt takes them.
XslRunOutcome::Stop Transform(SharedState &shared, xmlDocPtr doc, const char **params, QByteArray &html)
{
    xsltTransformContextPtr ctxt = xsltNewTransformContext(shared.style.get(), doc);
    if (!ctxt) {
        xmlFreeDoc(doc);
        return XslRunOutcome::Failed;
    }
    xsltSetCtxtSecurityPrefs(XslEnvironment::Prepare(), ctxt);
    if (shared.maxDepth > 0)
        ctxt->maxTemplateDepth = shared.maxDepth;
    LibxmlMemory::CBudget budget(shared.memoryLimitBytes > 0 ? shared.memoryLimitBytes : qint64(1) << 60);
    budget.Watch(ctxt);
    Publish(shared, ctxt);
    xmlDocPtr result = xsltApplyStylesheetUser(shared.style.get(), doc, params, nullptr, nullptr, ctxt);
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
        html = QByteArray(reinterpret_cast<const char *>(bytes), size);
    xmlFree(bytes);
    if (budget.Exceeded())
        return XslRunOutcome::MemoryLimit;
    if (!transformed)
        return XslRunOutcome::Failed;
    return saved ? XslRunOutcome::Done : XslRunOutcome::Unwritable;
}

XslRunOutcome::Stop TransformWhole(SharedState &shared, const std::function<bool()> &keepGoing, QByteArray &html)
{
    xmlDocPtr doc = XslEnvironment::ReadFile(shared.xmlPath, keepGoing);
    return doc ? Transform(shared, doc, nullptr, html) : XslRunOutcome::Unreadable;
}

// The posts are counted first, so a document that is not well formed fails before any part.
XslRunOutcome::Stop TransformInParts(SharedState &shared, int postsPerPart, const std::function<bool()> &keepGoing,
                                     QByteArray &html)
{
    const int posts = XslEnvironment::CountPosts(shared.xmlPath, keepGoing);
    if (posts < 0)
        return XslRunOutcome::Unreadable;
    const QByteArray postCount = QByteArray::number(posts);
    CPageJoin page;
    int part = 0;
    XslRunOutcome::Stop stop = XslRunOutcome::Done;
    const bool read = XslEnvironment::ReadInParts(shared.xmlPath, postsPerPart, keepGoing, [&](xmlDocPtr doc) {
        const QByteArray number = QByteArray::number(part + 1);
        const QByteArray firstPost = QByteArray::number(qint64(part) * postsPerPart + 1);
        const char *params[] = {"part", number.constData(), "first-post", firstPost.constData(),
                                "post-count", postCount.constData(), nullptr};
        QByteArray partPage;
        stop = Transform(shared, doc, params, partPage);
        page.Add(partPage);
        ++part;
        return stop == XslRunOutcome::Done && keepGoing();
    });
    if (stop != XslRunOutcome::Done)
        return stop;
    if (!read)
        return XslRunOutcome::Unreadable;
    html = page.Take();
    return XslRunOutcome::Done;
}

XslRunOutcome Work(SharedState &shared)
{
    XslRunOutcome outcome;
    XslEnvironment::CErrorCapture capture;
    const auto keepGoing = [&shared] { return shared.stop == XslRunOutcome::Done; };
    const int postsPerPart = PostsPerPart(*shared.style);
    outcome.stop = postsPerPart > 0 ? TransformInParts(shared, postsPerPart, keepGoing, outcome.html)
                                    : TransformWhole(shared, keepGoing, outcome.html);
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
