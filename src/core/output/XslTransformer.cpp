#include "XslTransformer.h"

#include "HtmlText.h"
#include "XslEnvironment.h"
#include "XslRun.h"

#include <QFileInfo>
#include <QUrl>

#include <libxml/parser.h>
#include <libxslt/xsltInternals.h>

namespace {

QString Absolute(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

// Each level of tables within tables doubles the layout's time: ten levels take some
// milliseconds, twenty-five would take hours. Deep nesting of other elements costs by its square.
constexpr int kMaxTableDepth = 10;
constexpr int kMaxElementDepth = 1000;

XslResult Failure(const QString &sentence, const QString &details)
{
    XslResult result;
    result.error = details.trimmed().isEmpty() ? sentence : sentence + QLatin1Char('\n') + details.trimmed();
    result.html = HtmlErrorPage(sentence, details);
    return result;
}

} // namespace

QString StylesheetHref(const QString &path)
{
    return path.isEmpty() ? QString() : QUrl::fromLocalFile(Absolute(path)).toString(QUrl::FullyEncoded);
}

XslLimits XslLimits::DetailPage()
{
    XslLimits limits;
    limits.timeLimitMs = 3000;
    limits.memoryLimitBytes = qint64(256) << 20;
    limits.maxDepth = 3000; // libxslt's own default, which templates written so far live within
    // Laid out on the window's thread in a fraction of a second: a post with a thousand tracks
    // is a few thousand elements.
    limits.page = {kMaxTableDepth, kMaxElementDepth, 10000};
    return limits;
}

XslLimits XslLimits::Printing(const std::atomic_bool *cancel)
{
    XslLimits limits;
    limits.timeLimitMs = 10 * 60 * 1000;
    limits.memoryLimitBytes = qint64(1536) << 20;
    limits.maxDepth = 3000; // libxslt's own default, which templates written so far live within
    // Printing lays a long page out a part at a time, so only the nesting is bounded.
    limits.page = {kMaxTableDepth, kMaxElementDepth, 0};
    limits.cancel = cancel;
    return limits;
}

CXslTransformer::CXslTransformer()
{
    XslEnvironment::Prepare();
}

CXslTransformer::~CXslTransformer() = default;

CXslTransformer &CXslTransformer::Shared()
{
    static CXslTransformer transformer;
    return transformer;
}

bool CXslTransformer::IsUnchanged(const CachedStylesheet &cached)
{
    // A missing file counts as changed, and one changed include is enough to have the whole
    // stylesheet parsed again.
    for (const FileStamp &stamp : cached.files) {
        const QFileInfo info(stamp.path);
        if (!info.exists() || info.lastModified() != stamp.modified || info.size() != stamp.size)
            return false;
    }
    return true;
}

std::shared_ptr<_xsltStylesheet> CXslTransformer::Stylesheet(const QString &path, QString &error)
{
    const QString key = Absolute(path);
    // Held through the parsing as well, so two threads asking for the same new stylesheet parse it
    // once.
    std::lock_guard<std::mutex> lock(m_mutex);
    auto found = m_cache.find(key);
    if (found != m_cache.end()) {
        if (IsUnchanged(*found))
            return found->style;
        m_cache.erase(found);
    }
    if (!QFileInfo(key).isFile()) {
        error = QStringLiteral("The stylesheet file %1 was not found.").arg(key);
        return nullptr;
    }
    XslEnvironment::CErrorCapture capture;
    XslEnvironment::CIncludeRecorder includes;
    CachedStylesheet cached;
    // Stamped before the file is read: an edit made during the reading then differs from the stamp
    // and is picked up at the next lookup.
    cached.files << FileStamp{key, QFileInfo(key).lastModified(), QFileInfo(key).size()};
    xmlDocPtr doc = XslEnvironment::ReadFile(key);
    // On success the stylesheet owns the document and frees it with itself; on failure it is still
    // ours, hence the xmlFreeDoc below.
    xsltStylesheetPtr style = doc ? xsltParseStylesheetDoc(doc) : nullptr;
    if (!style) {
        if (doc)
            xmlFreeDoc(doc);
        error = QStringLiteral("The stylesheet %1 is not a usable XSL stylesheet.\n%2").arg(key, capture.Text());
        return nullptr;
    }
    // The result always becomes a QString, so it is serialised (and labelled) as UTF-8 whatever
    // the stylesheet asks for.
    if (style->encoding)
        xmlFree(style->encoding);
    // Must come from libxml2's allocator, because xsltFreeStylesheet releases it with xmlFree.
    style->encoding = xmlStrdup(reinterpret_cast<const xmlChar *>("UTF-8"));
    for (const QString &file : includes.Files()) {
        const QFileInfo info(file);
        cached.files << FileStamp{file, info.lastModified(), info.size()};
    }
    // Transformations on other threads may still hold it when the cache lets go of it.
    cached.style = std::shared_ptr<_xsltStylesheet>(style, xsltFreeStylesheet);
    // Only a usable stylesheet gets here, so a broken one is read again at every request.
    m_cache.insert(key, cached);
    return cached.style;
}

XslResult CXslTransformer::TransformFile(const QString &xmlPath, const QString &stylesheetPath,
                                         const XslLimits &limits)
{
    QString error;
    const std::shared_ptr<_xsltStylesheet> style = Stylesheet(stylesheetPath, error);
    if (!style) {
        const int lineEnd = error.indexOf(QLatin1Char('\n'));
        return Failure(error.left(lineEnd), lineEnd < 0 ? QString() : error.mid(lineEnd + 1));
    }

    const XslRunOutcome outcome = RunTransformation(style, xmlPath, limits);
    const QString sheet = Absolute(stylesheetPath);
    switch (outcome.stop) {
    case XslRunOutcome::Done: {
        XslResult result;
        result.html = QString::fromUtf8(outcome.html);
        const QString beyond = PageBeyondBounds(result.html, limits.page);
        if (!beyond.isEmpty())
            return Failure(QStringLiteral("The page that the stylesheet %1 made is too complex to show.").arg(sheet),
                           beyond);
        result.ok = true;
        return result;
    }
    case XslRunOutcome::Cancelled: {
        XslResult result;
        result.cancelled = true;
        result.error = QStringLiteral("The transformation through %1 was cancelled.").arg(sheet);
        return result;
    }
    case XslRunOutcome::Unreadable:
        return Failure(QStringLiteral("The document %1 could not be read.").arg(Absolute(xmlPath)), outcome.messages);
    case XslRunOutcome::TimeLimit:
        return Failure(QStringLiteral("The stylesheet %1 was stopped because it ran for more than %2 seconds.")
                           .arg(sheet)
                           .arg(limits.timeLimitMs / 1000.0),
                       outcome.messages);
    case XslRunOutcome::MemoryLimit:
        return Failure(QStringLiteral("The stylesheet %1 was stopped because it needed more than %2 MB of memory.")
                           .arg(sheet)
                           .arg(limits.memoryLimitBytes >> 20),
                       outcome.messages);
    case XslRunOutcome::Unwritable:
        return Failure(QStringLiteral("The result of the stylesheet %1 could not be written.").arg(sheet),
                       outcome.messages);
    case XslRunOutcome::Failed:
        break;
    }
    return Failure(QStringLiteral("The stylesheet %1 could not transform the document.").arg(sheet), outcome.messages);
}
