#include "XslTransformer.h"

#include "HtmlText.h"

#include <QFileInfo>

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace {

constexpr int kDocumentOptions = XML_PARSE_NONET | XML_PARSE_NOCDATA | XML_PARSE_NOBLANKS | XML_PARSE_COMPACT;

xsltDocLoaderFunc g_defaultLoader = nullptr;

// Imports, includes and document() go through libxslt's loader, which would expand entities
// and read DTDs; this one keeps the loader's security checks but never does either.
xmlDocPtr SafeLoader(const xmlChar *uri, xmlDictPtr dict, int options, void *ctxt, xsltLoadType type)
{
    options &= ~(XML_PARSE_NOENT | XML_PARSE_DTDLOAD | XML_PARSE_DTDATTR | XML_PARSE_DTDVALID);
    return g_defaultLoader(uri, dict, options | XML_PARSE_NONET, ctxt, type);
}

xsltSecurityPrefsPtr SecurityPrefs()
{
    static xsltSecurityPrefsPtr prefs = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        exsltRegisterAll();
        prefs = xsltNewSecurityPrefs();
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_FILE, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_CREATE_DIRECTORY, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_READ_NETWORK, xsltSecurityForbid);
        xsltSetSecurityPrefs(prefs, XSLT_SECPREF_WRITE_NETWORK, xsltSecurityForbid);
        xsltSetDefaultSecurityPrefs(prefs);
        g_defaultLoader = xsltDocDefaultLoader;
        xsltSetLoaderFunc(SafeLoader);
    });
    return prefs;
}

// Collects the messages libxml2 and libxslt report while it is alive, instead of letting them
// go to stderr.
class CErrorCapture final
{
public:
    CErrorCapture()
    {
        xmlSetGenericErrorFunc(this, &CErrorCapture::Collect);
        xsltSetGenericErrorFunc(this, &CErrorCapture::Collect);
    }
    ~CErrorCapture()
    {
        xmlSetGenericErrorFunc(nullptr, nullptr);
        xsltSetGenericErrorFunc(nullptr, nullptr);
    }
    CErrorCapture(const CErrorCapture &) = delete;
    CErrorCapture &operator=(const CErrorCapture &) = delete;

    QString Text() const { return QString::fromUtf8(m_text); }

private:
    static void Collect(void *context, const char *format, ...)
    {
        char buffer[1024];
        va_list args;
        va_start(args, format);
        std::vsnprintf(buffer, sizeof buffer, format, args);
        va_end(args);
        auto *self = static_cast<CErrorCapture *>(context);
        if (self->m_text.size() < 16 * 1024)
            self->m_text += buffer;
    }

    QByteArray m_text;
};

QString Native(const QString &path)
{
    return QFileInfo(path).absoluteFilePath();
}

XslResult Failure(const QString &sentence, const QString &details)
{
    XslResult result;
    result.error = details.trimmed().isEmpty() ? sentence : sentence + QLatin1Char('\n') + details.trimmed();
    result.html = HtmlErrorPage(sentence, details);
    return result;
}

} // namespace

CXslTransformer::CXslTransformer()
{
    SecurityPrefs();
}

CXslTransformer::~CXslTransformer()
{
    for (const CachedStylesheet &cached : std::as_const(m_cache))
        xsltFreeStylesheet(cached.style);
}

CXslTransformer &CXslTransformer::Shared()
{
    static CXslTransformer transformer;
    return transformer;
}

xsltStylesheetPtr CXslTransformer::Stylesheet(const QString &path, QString &error)
{
    const QFileInfo info(path);
    const QString key = info.absoluteFilePath();
    auto found = m_cache.find(key);
    if (found != m_cache.end()) {
        if (info.exists() && found->modified == info.lastModified() && found->size == info.size())
            return found->style;
        xsltFreeStylesheet(found->style);
        m_cache.erase(found);
    }
    if (!info.isFile()) {
        error = QStringLiteral("The stylesheet file %1 was not found.").arg(key);
        return nullptr;
    }
    CErrorCapture capture;
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(key).constData(), nullptr, kDocumentOptions);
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
    style->encoding = xmlStrdup(reinterpret_cast<const xmlChar *>("UTF-8"));
    m_cache.insert(key, CachedStylesheet{style, info.lastModified(), info.size()});
    return style;
}

XslResult CXslTransformer::TransformFile(const QString &xmlPath, const QString &stylesheetPath)
{
    QString error;
    xsltStylesheetPtr style = Stylesheet(stylesheetPath, error);
    if (!style) {
        const int lineEnd = error.indexOf(QLatin1Char('\n'));
        return Failure(error.left(lineEnd), lineEnd < 0 ? QString() : error.mid(lineEnd + 1));
    }

    CErrorCapture capture;
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(Native(xmlPath)).constData(), nullptr, kDocumentOptions);
    if (!doc)
        return Failure(QStringLiteral("The document %1 could not be read.").arg(Native(xmlPath)), capture.Text());

    xsltTransformContextPtr ctxt = xsltNewTransformContext(style, doc);
    xmlDocPtr out = nullptr;
    if (ctxt) {
        xsltSetCtxtSecurityPrefs(SecurityPrefs(), ctxt);
        out = xsltApplyStylesheetUser(style, doc, nullptr, nullptr, nullptr, ctxt);
        if (out && ctxt->state != XSLT_STATE_OK) {
            xmlFreeDoc(out);
            out = nullptr;
        }
        xsltFreeTransformContext(ctxt);
    }
    xmlFreeDoc(doc);
    if (!out) {
        return Failure(QStringLiteral("The stylesheet %1 could not transform the document.")
                           .arg(Native(stylesheetPath)),
                       capture.Text());
    }

    xmlChar *bytes = nullptr;
    int size = 0;
    const int saved = xsltSaveResultToString(&bytes, &size, out, style);
    xmlFreeDoc(out);
    XslResult result;
    result.ok = saved == 0;
    result.html = QString::fromUtf8(reinterpret_cast<const char *>(bytes), size);
    xmlFree(bytes);
    if (!result.ok)
        return Failure(QStringLiteral("The result of the stylesheet %1 could not be written.")
                           .arg(Native(stylesheetPath)),
                       capture.Text());
    return result;
}
