#include "XmlOutput.h"

#include "XmlEscape.h"
#include "support/BulkFileWriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <utility>

#include <libxml/xmlwriter.h>

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

const xmlChar *Name(const char *name)
{
    return reinterpret_cast<const xmlChar *>(name);
}

} // namespace

CXmlOutput::CXmlOutput() = default;

CXmlOutput::~CXmlOutput()
{
    if (m_pWriter)
        xmlFreeTextWriter(m_pWriter);
    m_writer.reset(); // no write may outlive the file's descriptor
    m_file.cancelWriting();
}

namespace {
constexpr qsizetype kBlockSize = 256 * 1024;
}

// The writer's own output: the frame, a few hundred bytes.
int CXmlOutput::WriteCallback(void *context, const char *buffer, int len)
{
    return static_cast<CXmlOutput *>(context)->WriteFile(buffer, len) ? len : -1;
}

bool CXmlOutput::WriteFile(const char *data, qint64 size)
{
    if (!m_writer || !m_writer->Write(data, size))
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
    // The content comes in large blocks already: no second buffer in between.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    m_writer = std::make_unique<CBulkFileWriter>(m_file.handle());
    // Everything handed to the writer is in the document's encoding already, so it has no encoder.
    xmlOutputBufferPtr buffer = xmlOutputBufferCreateIO(WriteCallback, CloseCallback, this, nullptr);
    if (!buffer)
        return false;
    m_pWriter = xmlNewTextWriter(buffer); // owns the buffer from here on
    if (!m_pWriter) {
        xmlOutputBufferClose(buffer);
        return false;
    }
    if (!WriteRaw(kDeclaration))
        return false;
    if (!stylesheetHref.isEmpty()) {
        const QByteArray data = "type=\"text/xsl\" href=\"" + InstructionHref(stylesheetHref) + '"';
        if (xmlTextWriterWritePI(m_pWriter, Name("xml-stylesheet"), Name(data.constData())) < 0 || !WriteRaw("\n"))
            return false;
    }
    return StartElement(rootName);
}

void CXmlOutput::OpenFragment(qsizetype expectedSize)
{
    m_bFragment = true;
    m_open.assign(1, OpenElement{std::string(), false});
    Room(expectedSize);
}

QByteArray CXmlOutput::TakeFragment()
{
    m_buffer.resize(m_nUsed);
    m_nUsed = 0;
    m_pEnd = nullptr;
    return std::exchange(m_buffer, QByteArray());
}

void CXmlOutput::Grow(qsizetype count)
{
    m_buffer.resize(std::max({m_nUsed + count, 2 * m_buffer.size(), qsizetype(4096)}));
    m_pEnd = m_buffer.data() + m_nUsed;
}

bool CXmlOutput::AppendFormatted(const QByteArray &elements)
{
    if (m_open.size() != 1 || m_bFragment)
        return false;
    if (elements.isEmpty())
        return true;
    m_open.front().hasChildren = true;
    if (m_nUsed + elements.size() < kBlockSize) {
        Used(std::copy_n(elements.constData(), elements.size(), Room(elements.size())));
        return true;
    }
    return FlushLeaves() && StartContent() && WriteFile(elements.constData(), elements.size());
}

bool CXmlOutput::WriteRaw(const QByteArray &bytes)
{
    return m_pWriter && xmlTextWriterWriteRawLen(m_pWriter, Name(bytes.constData()), int(bytes.size())) >= 0;
}

// The content goes to the file itself, not through the writer: only the frame is the
// writer's, and what it holds goes out before the first block of content.
bool CXmlOutput::StartContent()
{
    if (m_bContentStarted)
        return true;
    // An empty raw write ends the root's start tag ("<CDS>"), which the writer keeps open in
    // case the root stays empty ("<CDS/>").
    if (!m_pWriter || xmlTextWriterWriteRawLen(m_pWriter, Name(""), 0) < 0 || xmlTextWriterFlush(m_pWriter) < 0)
        return false;
    m_bContentStarted = true;
    return true;
}

bool CXmlOutput::FlushLeaves()
{
    if (m_nUsed == 0 || m_bFragment)
        return true;
    if (!StartContent())
        return false;
    const bool written = WriteFile(m_buffer.constData(), m_nUsed);
    Used(m_buffer.data()); // keeps the room
    return written;
}

bool CXmlOutput::StartElement(const char *name)
{
    if (!IsOpen())
        return false;
    // The root is the writer's, which closes it as <CDS/> when it stays empty; the elements
    // inside are written here like the leaves, so that the writer is not called per element.
    if (m_open.empty()) {
        if (!FlushLeaves() || xmlTextWriterStartElement(m_pWriter, Name(name)) < 0)
            return false;
    } else {
        Used(StartLeaf(name, qsizetype(qstrlen(name)), 0));
    }
    m_open.push_back(OpenElement{name, false});
    return true;
}

bool CXmlOutput::EndElement()
{
    if (m_open.size() < 2) // the root ends with Commit
        return false;
    const OpenElement element = std::move(m_open.back());
    m_open.pop_back();
    const qsizetype nameLength = qsizetype(element.name.size());
    const qsizetype depth = qsizetype(m_open.size());
    char *out = Room(depth + 1 + nameLength + 3);
    if (element.hasChildren) {
        *out++ = '\n';
        out = std::fill_n(out, depth, '\t');
    }
    // Full end tags: an empty element reads <NAME></NAME>, as the catalog's files always did.
    if (!EndLeaf(out, element.name.c_str(), nameLength))
        return false;
    return m_nUsed < kBlockSize || FlushLeaves();
}

char *CXmlOutput::StartLeaf(const char *name, qsizetype nameLength, qsizetype contentRoom)
{
    const qsizetype depth = qsizetype(m_open.size());
    if (depth)
        m_open.back().hasChildren = true;
    char *out = Room(depth + 1 + 2 * nameLength + 5 + contentRoom);
    if (depth) {
        *out++ = '\n';
        out = std::fill_n(out, depth, '\t');
    }
    *out++ = '<';
    out = std::copy_n(name, nameLength, out);
    *out++ = '>';
    return out;
}

bool CXmlOutput::EndLeaf(char *out, const char *name, qsizetype nameLength)
{
    *out++ = '<';
    *out++ = '/';
    out = std::copy_n(name, nameLength, out);
    *out++ = '>';
    Used(out);
    return IsOpen();
}

bool CXmlOutput::AppendTextElement(const char *name, const QString &text)
{
    const qsizetype nameLength = qsizetype(qstrlen(name));
    char *out = StartLeaf(name, nameLength, text.size() * kMostEscapedBytes);
    return EndLeaf(PutEscaped(out, text), name, nameLength);
}

bool CXmlOutput::AppendUtf8Element(const char *name, const char *text, int length)
{
    const qsizetype nameLength = qsizetype(qstrlen(name));
    char *out = StartLeaf(name, nameLength, qsizetype(length) * kMostEscapedBytes);
    return EndLeaf(PutEscapedUtf8(out, text, length), name, nameLength);
}

QByteArray CXmlOutput::EscapedUtf8(const char *text, int length)
{
    QByteArray escaped;
    AppendEscapedUtf8(escaped, text, length);
    return escaped;
}

// A leaf whose content is final already.
bool CXmlOutput::AppendLeaf(const char *name, const char *content, qsizetype length)
{
    const qsizetype nameLength = qsizetype(qstrlen(name));
    char *out = StartLeaf(name, nameLength, length);
    return EndLeaf(std::copy_n(content, length, out), name, nameLength);
}

bool CXmlOutput::AppendEscapedElement(const char *name, const QByteArray &escaped)
{
    return AppendLeaf(name, escaped.constData(), escaped.size());
}

bool CXmlOutput::AppendNumberElement(const char *name, long number)
{
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, qint64(number));
    return AppendLeaf(name, digits, written.ptr - digits);
}

bool CXmlOutput::Commit()
{
    if (!m_pWriter)
        return false;
    // The root: "<CDS/>" when empty, else its children and the end tag on a line of its own.
    while (m_open.size() > 1)
        EndElement();
    if (m_open.empty())
        return false;
    if (m_open.front().hasChildren) {
        char *out = Room(1);
        *out++ = '\n';
        Used(out);
    }
    m_open.clear();
    const bool ended = FlushLeaves() && xmlTextWriterEndDocument(m_pWriter) >= 0;
    xmlFreeTextWriter(m_pWriter); // flushes and closes the buffer
    m_pWriter = nullptr;
    const bool written = m_writer->Finish();
    if (!ended || m_bFailed || !written) {
        m_file.cancelWriting();
        return false;
    }
    return m_file.commit();
}

QString CXmlOutput::ErrorText() const
{
    return m_writer && !m_writer->ErrorText().isEmpty() ? m_writer->ErrorText() : m_file.errorString();
}
