#include "XmlOutput.h"

#include <libxml/encoding.h>
#include <libxml/xmlwriter.h>

namespace {

const char kEncoding[] = "ISO-8859-1";

const xmlChar *Name(const char *name)
{
    return reinterpret_cast<const xmlChar *>(name);
}

char *PutUtf8(char *out, char32_t code)
{
    if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
    } else {
        if (code < 0x10000) {
            *out++ = char(0xE0 | (code >> 12));
        } else {
            *out++ = char(0xF0 | (code >> 18));
            *out++ = char(0x80 | ((code >> 12) & 0x3F));
        }
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
    }
    *out++ = char(0x80 | (code & 0x3F));
    return out;
}

char *Put(char *out, const char *text)
{
    while (*text)
        *out++ = *text++;
    return out;
}

// Element content as UTF-8 with the markup characters escaped and a carriage return kept as a
// reference. XML 1.0 cannot carry most control characters, not even as references, and a
// parser would reject the whole document, so they are dropped.
void AppendEscaped(QByteArray &buffer, const QString &text)
{
    const qsizetype start = buffer.size();
    const qsizetype size = text.size();
    buffer.resize(start + size * 6); // the longest a UTF-16 unit can become ("&quot;")
    char *out = buffer.data() + start;
    const QChar *in = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = in[i].unicode();
        if (u < 0x80) {
            switch (u) {
            case '&': out = Put(out, "&amp;"); break;
            case '<': out = Put(out, "&lt;"); break;
            case '>': out = Put(out, "&gt;"); break;
            case '"': out = Put(out, "&quot;"); break;
            case '\r': out = Put(out, "&#13;"); break;
            default:
                if (u >= 0x20 || u == '\t' || u == '\n')
                    *out++ = char(u);
            }
        } else if (QChar::isHighSurrogate(u) && i + 1 < size && in[i + 1].isLowSurrogate()) {
            out = PutUtf8(out, QChar::surrogateToUcs4(u, in[++i].unicode()));
        } else if (QChar::isSurrogate(u)) {
            out = PutUtf8(out, 0xFFFD);
        } else if (u != 0xFFFE && u != 0xFFFF) {
            out = PutUtf8(out, u);
        }
    }
    buffer.resize(out - buffer.constData());
}

} // namespace

CXmlOutput::CXmlOutput() = default;

CXmlOutput::~CXmlOutput()
{
    if (m_pWriter)
        xmlFreeTextWriter(m_pWriter);
    m_file.cancelWriting();
}

namespace {
constexpr qsizetype kBlockSize = 256 * 1024;
}

// The writer hands over its output a few kilobytes at a time; the file gets it in large blocks.
int CXmlOutput::WriteCallback(void *context, const char *buffer, int len)
{
    auto *self = static_cast<CXmlOutput *>(context);
    self->m_fileBuffer.append(buffer, len);
    if (self->m_fileBuffer.size() >= kBlockSize) {
        if (!self->WriteFile(self->m_fileBuffer.constData(), self->m_fileBuffer.size()))
            return -1;
        self->m_fileBuffer.resize(0);
    }
    return len;
}

bool CXmlOutput::WriteFile(const char *data, qint64 size)
{
    if (m_file.write(data, size) != size)
        m_bFailed = true;
    return !m_bFailed;
}

int CXmlOutput::CloseCallback(void *)
{
    return 0;
}

bool CXmlOutput::Open(const QString &path, const QString &stylesheetHref, const char *rootName)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly))
        return false;
    xmlCharEncodingHandlerPtr encoder = xmlFindCharEncodingHandler(kEncoding);
    xmlOutputBufferPtr buffer = xmlOutputBufferCreateIO(WriteCallback, CloseCallback, this, encoder);
    if (!buffer)
        return false;
    m_pWriter = xmlNewTextWriter(buffer); // owns the buffer from here on
    if (!m_pWriter) {
        xmlOutputBufferClose(buffer);
        return false;
    }
    if (xmlTextWriterStartDocument(m_pWriter, "1.0", kEncoding, nullptr) < 0)
        return false;
    if (!stylesheetHref.isEmpty()) {
        // A processing instruction has no entities; only the quote that would end the value is replaced.
        const QByteArray data = "type=\"text/xsl\" href=\""
            + QString(stylesheetHref).replace(QLatin1Char('"'), QLatin1String("&quot;")).toUtf8() + '"';
        if (xmlTextWriterWritePI(m_pWriter, Name("xml-stylesheet"), Name(data.constData())) < 0 || !WriteRaw("\n"))
            return false;
    }
    return StartElement(rootName);
}

void CXmlOutput::AppendIndent()
{
    if (m_openHasChildren.isEmpty())
        return;
    m_openHasChildren.last() = true;
    m_buffer += '\n';
    m_buffer.append(m_openHasChildren.size(), '\t');
}

bool CXmlOutput::WriteRaw(const QByteArray &bytes)
{
    return m_pWriter && xmlTextWriterWriteRawLen(m_pWriter, Name(bytes.constData()), int(bytes.size())) >= 0;
}

bool CXmlOutput::FlushLeaves()
{
    if (m_buffer.isEmpty())
        return true;
    const bool written = WriteRaw(m_buffer);
    m_buffer.resize(0); // keeps the allocation
    return written;
}

bool CXmlOutput::StartElement(const char *name)
{
    AppendIndent();
    if (!FlushLeaves() || !m_pWriter || xmlTextWriterStartElement(m_pWriter, Name(name)) < 0)
        return false;
    m_openHasChildren.append(false);
    return true;
}

bool CXmlOutput::EndElement()
{
    if (m_openHasChildren.isEmpty())
        return false;
    if (m_openHasChildren.takeLast()) {
        m_buffer.append('\n');
        m_buffer.append(m_openHasChildren.size(), '\t');
    }
    if (!FlushLeaves())
        return false;
    // Full end tags: an empty element reads <NAME></NAME>, as the catalog's files always did.
    return xmlTextWriterFullEndElement(m_pWriter) >= 0;
}

bool CXmlOutput::AppendTextElement(const char *name, const QString &text)
{
    AppendIndent();
    m_buffer.append('<').append(name).append('>');
    AppendEscaped(m_buffer, text);
    m_buffer.append("</").append(name).append('>');
    return m_pWriter != nullptr;
}

bool CXmlOutput::AppendNumberElement(const char *name, long number)
{
    return AppendTextElement(name, QString::number(number));
}

bool CXmlOutput::Commit()
{
    if (!m_pWriter)
        return false;
    // The root: "<CDS/>" when empty, else its children and the end tag on a line of its own.
    if (m_openHasChildren.size() == 1 && m_openHasChildren.first()) {
        m_openHasChildren.clear();
        m_buffer.append('\n');
    }
    const bool ended = FlushLeaves() && xmlTextWriterEndDocument(m_pWriter) >= 0;
    xmlFreeTextWriter(m_pWriter); // flushes and closes the buffer
    m_pWriter = nullptr;
    if (!ended || !WriteFile(m_fileBuffer.constData(), m_fileBuffer.size())) {
        m_file.cancelWriting();
        return false;
    }
    return m_file.commit();
}

QString CXmlOutput::ErrorText() const
{
    return m_file.errorString();
}
