#include "XslEnvironment.h"

#include "LibxmlMemory.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlerror.h>
#include <libxml/xpath.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace XslEnvironment {
namespace {

// Entities are expanded (an internal entity such as &nbsp; from the file's own DTD is text like
// any other); CDATA becomes text and blank text nodes go, as a stylesheet expects.
constexpr int kReadOptions = XML_PARSE_NONET | XML_PARSE_NOENT | XML_PARSE_NOCDATA | XML_PARSE_NOBLANKS
    | XML_PARSE_COMPACT;
constexpr int kRefusedOptions = XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID;

thread_local CErrorCapture *t_capture = nullptr;
thread_local CIncludeRecorder *t_includes = nullptr;

// Inside a guarded read the file itself is the one external resource the parser may load; any
// later load (an external entity, an external DTD) is refused.
thread_local int t_guardedReads = 0;
thread_local bool t_fileAllowed = false;

xmlExternalEntityLoader g_defaultEntityLoader = nullptr;
xsltDocLoaderFunc g_defaultDocLoader = nullptr;

class CGuardedRead final
{
public:
    // fileLoads: whether the parser loads the file itself through the entity loader.
    explicit CGuardedRead(bool fileLoads) : m_bOuterAllowed(t_fileAllowed)
    {
        ++t_guardedReads;
        t_fileAllowed = fileLoads;
    }
    ~CGuardedRead()
    {
        --t_guardedReads;
        t_fileAllowed = m_bOuterAllowed;
    }
    CGuardedRead(const CGuardedRead &) = delete;
    CGuardedRead &operator=(const CGuardedRead &) = delete;

private:
    bool m_bOuterAllowed;
};

void Report(void *, const char *format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    if (t_capture)
        t_capture->Append(buffer);
    else
        std::fputs(buffer, stderr);
}

// Opens the file, or reports why it cannot be read.
bool OpenToRead(QFile &file)
{
    if (file.open(QIODevice::ReadOnly))
        return true;
    Report(nullptr, "%s: %s\n", QFile::encodeName(file.fileName()).constData(), file.errorString().toUtf8().constData());
    return false;
}

xmlParserInputPtr GuardedEntityLoader(const char *url, const char *id, xmlParserCtxtPtr ctxt)
{
    if (t_guardedReads > 0) {
        if (!t_fileAllowed) {
            Report(nullptr, "The external entity %s was refused.\n", url ? url : id ? id : "(unnamed)");
            return nullptr;
        }
        t_fileAllowed = false;
    }
    return g_defaultEntityLoader(url, id, ctxt);
}

QString LocalPath(const xmlChar *uri)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(uri));
    if (QFileInfo::exists(text))
        return QFileInfo(text).absoluteFilePath();
    const QUrl url(text);
    return url.isLocalFile() ? url.toLocalFile() : QUrl::fromPercentEncoding(text.toUtf8());
}

// Imports, includes and document() go through libxslt's loader, which keeps its security
// checks; the read itself is guarded like any other.
xmlDocPtr GuardedDocLoader(const xmlChar *uri, xmlDictPtr dict, int options, void *ctxt, xsltLoadType type)
{
    if (type == XSLT_LOAD_STYLESHEET && t_includes)
        t_includes->Add(LocalPath(uri));
    CGuardedRead guard(true);
    return g_defaultDocLoader(uri, dict, (options & ~kRefusedOptions) | kReadOptions, ctxt, type);
}

} // namespace

xsltSecurityPrefsPtr Prepare()
{
    static xsltSecurityPrefsPtr prefs = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        LibxmlMemory::Install();
        xmlInitParser();
        exsltRegisterAll();
        prefs = xsltNewSecurityPrefs();
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        xsltSetDefaultSecurityPrefs(prefs);
        g_defaultDocLoader = xsltDocDefaultLoader;
        xsltSetLoaderFunc(GuardedDocLoader);
        g_defaultEntityLoader = xmlGetExternalEntityLoader();
        xmlSetExternalEntityLoader(GuardedEntityLoader);
        // libxslt's messages go to one global handler; it hands them to the capture of the
        // thread that raised them, so transformations on several threads keep theirs apart.
        xsltSetGenericErrorFunc(nullptr, Report);
    });
    return prefs;
}

// libxslt looks at its state between instructions; libxml2 checks its operation limit at every
// XPath step once one is set, so a limit below the count ends one long expression too. Each is
// one aligned word written whole, which is all the other thread needs to see it.
void StopTransformation(xsltTransformContextPtr ctxt)
{
    *static_cast<volatile xsltTransformState *>(&ctxt->state) = XSLT_STATE_STOPPED;
    *static_cast<volatile unsigned long *>(&ctxt->opLimit) = 1;
    *static_cast<volatile unsigned long *>(&ctxt->opCount) = 1;
    if (xmlXPathContextPtr xpath = ctxt->xpathCtxt)
        *static_cast<volatile unsigned long *>(&xpath->opLimit) = 1;
}

xmlDocPtr ReadFile(const QString &path, const std::function<bool()> &keepGoing)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QFile file(absolute);
    if (!OpenToRead(file))
        return nullptr;
    // The file is fed to the parser here, so the entity loader has nothing to allow.
    CGuardedRead guard(false);
    xmlParserCtxtPtr parser =
        xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, QFile::encodeName(absolute).constData());
    if (!parser)
        return nullptr;
    xmlCtxtUseOptions(parser, kReadOptions);
    constexpr qint64 kBlockSize = 1 << 20;
    QByteArray block(kBlockSize, Qt::Uninitialized);
    bool stopped = false;
    for (;;) {
        if (keepGoing && !keepGoing()) {
            stopped = true;
            break;
        }
        const qint64 read = file.read(block.data(), kBlockSize);
        if (read < 0) {
            stopped = true;
            break;
        }
        if (xmlParseChunk(parser, block.constData(), int(read), read == 0) != 0 || read == 0)
            break;
    }
    xmlDocPtr doc = parser->myDoc;
    if (stopped || !parser->wellFormed) {
        xmlFreeDoc(doc);
        doc = nullptr;
    }
    xmlFreeParserCtxt(parser);
    return doc;
}

namespace {

int ReadBlock(void *context, char *buffer, int length)
{
    auto *source = static_cast<std::pair<QFile *, const std::function<bool()> *> *>(context);
    if (*source->second && !(*source->second)())
        return -1;
    return int(source->first->read(buffer, length));
}

int LeaveOpen(void *)
{
    return 0;
}

// Walks the file's top level as a stream: onTop gets each node before the root element, onRoot
// the root element (without its children), onChild each of its children (with its subtree when
// expand is set); none of them is kept. Each may say stop. False when reading failed or stopped.
bool ReadTopLevel(const QString &path, const std::function<bool()> &keepGoing, bool expand,
                  const std::function<bool(xmlNodePtr)> &onTop, const std::function<bool(xmlNodePtr)> &onRoot,
                  const std::function<bool(xmlNodePtr)> &onChild)
{
    bool rootSeen = false;
    const auto go = [](bool going) { return going ? StreamStep::Next : StreamStep::Stop; };
    const bool read = ReadStream(path, keepGoing, [&](xmlTextReaderPtr reader) {
        const int depth = xmlTextReaderDepth(reader);
        const int type = xmlTextReaderNodeType(reader);
        if (type == XML_READER_TYPE_END_ELEMENT || type == XML_READER_TYPE_DOCUMENT_TYPE)
            return StreamStep::Next;
        if (depth == 0 && type == XML_READER_TYPE_ELEMENT) {
            rootSeen = true;
            return go(onRoot(xmlTextReaderCurrentNode(reader)));
        }
        if (depth == 0 && !rootSeen)
            return go(onTop(xmlTextReaderCurrentNode(reader)));
        if (depth != 1)
            return StreamStep::Next;
        xmlNodePtr child = expand ? xmlTextReaderExpand(reader) : xmlTextReaderCurrentNode(reader);
        if (!child || !onChild(child))
            return StreamStep::Stop;
        return type == XML_READER_TYPE_ELEMENT ? StreamStep::SkipSubtree : StreamStep::Next;
    });
    return read && rootSeen;
}

} // namespace

bool ReadStream(const QString &path, const std::function<bool()> &keepGoing,
                const std::function<StreamStep(xmlTextReaderPtr)> &visit)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QFile file(absolute);
    if (!OpenToRead(file))
        return false;
    CGuardedRead guard(false);
    std::pair<QFile *, const std::function<bool()> *> source(&file, &keepGoing);
    xmlTextReaderPtr reader = xmlReaderForIO(ReadBlock, LeaveOpen, &source, QFile::encodeName(absolute).constData(),
                                             nullptr, kReadOptions);
    if (!reader)
        return false;
    StreamStep next = StreamStep::Next;
    int step = xmlTextReaderRead(reader);
    while (step == 1) {
        next = visit(reader);
        if (next == StreamStep::Stop)
            break;
        step = next == StreamStep::SkipSubtree ? xmlTextReaderNext(reader) : xmlTextReaderRead(reader);
    }
    xmlFreeTextReader(reader);
    return next != StreamStep::Stop && step == 0;
}

int CountPosts(const QString &path, const std::function<bool()> &keepGoing)
{
    int posts = 0;
    const auto yes = [](xmlNodePtr) { return true; };
    const bool read = ReadTopLevel(path, keepGoing, false, yes, yes, [&posts](xmlNodePtr child) {
        posts += child->type == XML_ELEMENT_NODE;
        return true;
    });
    return read ? posts : -1;
}

bool ReadInParts(const QString &path, int postsPerPart, const std::function<bool()> &keepGoing,
                 const std::function<bool(xmlDocPtr part)> &takePart)
{
    std::vector<xmlNodePtr> top; // copies of what comes before the root, for every part
    xmlNodePtr rootCopy = nullptr;
    // The parts share one dictionary of names, as a document read whole has one.
    xmlDictPtr names = xmlDictCreate();
    xmlDocPtr part = nullptr;
    int postsInPart = 0;
    const auto startPart = [&] {
        part = xmlNewDoc(BAD_CAST "1.0");
        part->dict = names;
        xmlDictReference(names);
        for (xmlNodePtr node : top)
            xmlAddChild(reinterpret_cast<xmlNodePtr>(part), xmlDocCopyNode(node, part, 1));
        xmlDocSetRootElement(part, xmlDocCopyNode(rootCopy, part, 2));
        postsInPart = 0;
    };
    const auto handOver = [&] {
        xmlDocPtr whole = part;
        part = nullptr;
        return takePart(whole);
    };
    bool read = ReadTopLevel(
        path, keepGoing, true,
        [&top](xmlNodePtr node) {
            top.push_back(xmlDocCopyNode(node, nullptr, 1));
            return true;
        },
        [&](xmlNodePtr root) {
            rootCopy = xmlDocCopyNode(root, nullptr, 2);
            startPart();
            return true;
        },
        [&](xmlNodePtr child) {
            const bool post = child->type == XML_ELEMENT_NODE;
            if (post && postsInPart == postsPerPart) {
                if (!handOver())
                    return false;
                startPart();
            }
            xmlAddChild(xmlDocGetRootElement(part), xmlDocCopyNode(child, part, 1));
            postsInPart += post;
            return true;
        });
    if (read && part)
        read = handOver();
    xmlFreeDoc(part);
    xmlFreeNode(rootCopy);
    for (xmlNodePtr node : top)
        xmlFreeNode(node);
    xmlDictFree(names);
    return read;
}

CIncludeRecorder::CIncludeRecorder() : m_pOuter(t_includes)
{
    t_includes = this;
}

CIncludeRecorder::~CIncludeRecorder()
{
    t_includes = m_pOuter;
}

CErrorCapture::CErrorCapture() : m_pOuter(t_capture)
{
    t_capture = this;
    xmlSetGenericErrorFunc(nullptr, Report);
}

CErrorCapture::~CErrorCapture()
{
    t_capture = m_pOuter;
    if (!m_pOuter)
        xmlSetGenericErrorFunc(nullptr, nullptr);
}

void CErrorCapture::Append(const char *text)
{
    if (m_text.size() < 16 * 1024)
        m_text += text;
}

} // namespace XslEnvironment
