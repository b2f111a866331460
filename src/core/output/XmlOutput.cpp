#include "XmlOutput.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include <libxml/xmlwriter.h>

namespace {

const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n";

const xmlChar *Name(const char *name)
{
    return reinterpret_cast<const xmlChar *>(name);
}

// A character in the document's encoding: itself up to U+00FF, else a character reference.
char *PutLatin1(char *out, char32_t code)
{
    if (code < 0x100) {
        *out++ = char(code);
        return out;
    }
    char digits[8];
    int count = 0;
    for (; code; code /= 10)
        digits[count++] = char('0' + code % 10);
    *out++ = '&';
    *out++ = '#';
    while (count)
        *out++ = digits[--count];
    *out++ = ';';
    return out;
}

char *Put(char *out, const char *text)
{
    while (*text)
        *out++ = *text++;
    return out;
}

// An ASCII character of element content: the markup characters escaped and a carriage return
// kept as a reference. XML 1.0 cannot carry most control characters, not even as references,
// and a parser would reject the whole document, so they are dropped.
char *PutAscii(char *out, char16_t u)
{
    switch (u) {
    case '&': return Put(out, "&amp;");
    case '<': return Put(out, "&lt;");
    case '>': return Put(out, "&gt;");
    case '"': return Put(out, "&quot;");
    case '\r': return Put(out, "&#13;");
    default:
        if (u >= 0x20 || u == '\t' || u == '\n')
            *out++ = char(u);
    }
    return out;
}

// Text in the document's encoding, unescaped (a processing instruction has no entities).
QByteArray ToLatin1(const QString &text)
{
    QByteArray bytes(text.size() * 8, Qt::Uninitialized);
    char *out = bytes.data();
    for (const char32_t code : text.toUcs4())
        out = PutLatin1(out, code);
    bytes.resize(out - bytes.constData());
    return bytes;
}

// Element content in the document's encoding, escaped.
void AppendEscaped(QByteArray &buffer, const QString &text)
{
    const qsizetype start = buffer.size();
    const qsizetype size = text.size();
    buffer.resize(start + size * 8); // the longest a UTF-16 unit can become ("&#65533;")
    char *out = buffer.data() + start;
    const QChar *in = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = in[i].unicode();
        if (u < 0x80) {
            out = PutAscii(out, u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < size && in[i + 1].isLowSurrogate()) {
            out = PutLatin1(out, QChar::surrogateToUcs4(u, in[++i].unicode()));
        } else if (QChar::isSurrogate(u)) {
            out = PutLatin1(out, 0xFFFD);
        } else if (u != 0xFFFE && u != 0xFFFF) {
            out = PutLatin1(out, u);
        }
    }
    buffer.resize(out - buffer.constData());
}

// The length of the well-formed UTF-8 sequence at in when AppendEscaped would write its
// character unchanged; 0 for anything it would alter or a decoder might (malformed bytes,
// surrogates, U+FFFE, U+FFFF, a byte order mark).
int KeptSequenceLength(const unsigned char *in, qsizetype left)
{
    const auto follows = [&](qsizetype i) { return i < left && (in[i] & 0xC0) == 0x80; };
    const unsigned char c = in[0];
    if (c >= 0xC2 && c <= 0xDF)
        return follows(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        if (!follows(1) || !follows(2) || (c == 0xE0 && in[1] < 0xA0) || (c == 0xED && in[1] >= 0xA0))
            return 0;
        if (c == 0xEF && ((in[1] == 0xBF && in[2] >= 0xBE) || (in[1] == 0xBB && in[2] == 0xBF)))
            return 0;
        return 3;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (!follows(1) || !follows(2) || !follows(3) || (c == 0xF0 && in[1] < 0x90) || (c == 0xF4 && in[1] >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

// The ASCII bytes that element content carries as they are: runs of them are copied whole.
struct PlainBytes
{
    bool plain[256] = {};
    constexpr PlainBytes()
    {
        for (int c = 0x20; c < 0x80; ++c)
            plain[c] = c != '&' && c != '<' && c != '>' && c != '"';
        plain[int('\t')] = plain[int('\n')] = true;
    }
};
constexpr PlainBytes kPlain;

// AppendEscaped for text that is UTF-8, without decoding it into a string first. False, with nothing
// appended, when the bytes hold anything AppendEscaped would change.
bool AppendEscapedUtf8(QByteArray &buffer, const char *text, int length)
{
    const qsizetype start = buffer.size();
    buffer.resize(start + qsizetype(length) * 6); // the longest a byte can become ("&quot;")
    char *out = buffer.data() + start;
    const auto *in = reinterpret_cast<const unsigned char *>(text);
    const auto *end = in + length;
    while (in < end) {
        const auto *run = in;
        while (in < end && kPlain.plain[*in])
            ++in;
        memcpy(out, run, size_t(in - run));
        out += in - run;
        if (in == end)
            break;
        if (*in < 0x80) {
            out = PutAscii(out, *in++);
            continue;
        }
        const int kept = KeptSequenceLength(in, end - in);
        if (kept == 0) {
            buffer.resize(start);
            return false;
        }
        char32_t code = *in++ & (0x7F >> kept);
        for (int i = 1; i < kept; ++i)
            code = (code << 6) | (*in++ & 0x3F);
        out = PutLatin1(out, code);
    }
    buffer.resize(out - buffer.constData());
    return true;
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

// The writer's own output: the frame, a few hundred bytes.
int CXmlOutput::WriteCallback(void *context, const char *buffer, int len)
{
    return static_cast<CXmlOutput *>(context)->WriteFile(buffer, len) ? len : -1;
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
    // The content comes in large blocks already: no second buffer in between.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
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
        // A processing instruction has no entities; only the quote that would end the value is replaced.
        const QByteArray data = "type=\"text/xsl\" href=\""
            + ToLatin1(QString(stylesheetHref).replace(QLatin1Char('"'), QLatin1String("&quot;"))) + '"';
        if (xmlTextWriterWritePI(m_pWriter, Name("xml-stylesheet"), Name(data.constData())) < 0 || !WriteRaw("\n"))
            return false;
    }
    return StartElement(rootName);
}

bool CXmlOutput::WriteRaw(const QByteArray &bytes)
{
    return m_pWriter && xmlTextWriterWriteRawLen(m_pWriter, Name(bytes.constData()), int(bytes.size())) >= 0;
}

// The content goes to the file itself, not through the writer: only the frame is the
// writer's, and what it holds goes out before the first block of content.
bool CXmlOutput::FlushLeaves()
{
    if (m_buffer.isEmpty())
        return true;
    if (!m_bContentStarted) {
        // An empty raw write ends the root's start tag ("<CDS>"), which the writer keeps open
        // in case the root stays empty ("<CDS/>").
        if (!m_pWriter || xmlTextWriterWriteRawLen(m_pWriter, Name(""), 0) < 0 || xmlTextWriterFlush(m_pWriter) < 0)
            return false;
        m_bContentStarted = true;
    }
    const bool written = WriteFile(m_buffer.constData(), m_buffer.size());
    m_buffer.resize(0); // keeps the allocation
    return written;
}

bool CXmlOutput::StartElement(const char *name)
{
    if (!m_pWriter)
        return false;
    // The root is the writer's, which closes it as <CDS/> when it stays empty; the elements
    // inside are written here like the leaves, so that the writer is not called per element.
    if (m_open.empty()) {
        if (!FlushLeaves() || xmlTextWriterStartElement(m_pWriter, Name(name)) < 0)
            return false;
    } else {
        OpenLeaf(name);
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
    if (element.hasChildren) {
        m_buffer.append('\n');
        m_buffer.append(qsizetype(m_open.size()), '\t');
    }
    // Full end tags: an empty element reads <NAME></NAME>, as the catalog's files always did.
    if (!CloseLeaf(element.name.c_str(), qsizetype(element.name.size())))
        return false;
    return m_buffer.size() < kBlockSize || FlushLeaves();
}

// The leaf's indentation and start tag, in one step since nearly every byte of a catalog is in
// a leaf; returns the length of the name for CloseLeaf.
qsizetype CXmlOutput::OpenLeaf(const char *name)
{
    const qsizetype nameLength = qsizetype(qstrlen(name));
    const qsizetype depth = qsizetype(m_open.size());
    if (depth)
        m_open.back().hasChildren = true;
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + (depth ? depth + 1 : 0) + nameLength + 2);
    char *out = m_buffer.data() + start;
    if (depth) {
        *out++ = '\n';
        memset(out, '\t', size_t(depth));
        out += depth;
    }
    *out++ = '<';
    memcpy(out, name, size_t(nameLength));
    out[nameLength] = '>';
    return nameLength;
}

bool CXmlOutput::CloseLeaf(const char *name, qsizetype nameLength)
{
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + nameLength + 3);
    char *out = m_buffer.data() + start;
    *out++ = '<';
    *out++ = '/';
    memcpy(out, name, size_t(nameLength));
    out[nameLength] = '>';
    return m_pWriter != nullptr;
}

bool CXmlOutput::AppendTextElement(const char *name, const QString &text)
{
    const qsizetype nameLength = OpenLeaf(name);
    AppendEscaped(m_buffer, text);
    return CloseLeaf(name, nameLength);
}

bool CXmlOutput::AppendUtf8Element(const char *name, const char *text, int length)
{
    const qsizetype nameLength = OpenLeaf(name);
    if (!AppendEscapedUtf8(m_buffer, text, length))
        AppendEscaped(m_buffer, QString::fromUtf8(text, length));
    return CloseLeaf(name, nameLength);
}

QByteArray CXmlOutput::EscapedUtf8(const char *text, int length)
{
    QByteArray escaped;
    if (!AppendEscapedUtf8(escaped, text, length))
        AppendEscaped(escaped, QString::fromUtf8(text, length));
    return escaped;
}

// A leaf whose content is final already, in one step: one size check for the whole element.
bool CXmlOutput::AppendLeaf(const char *name, const char *content, qsizetype length)
{
    const qsizetype nameLength = qsizetype(qstrlen(name));
    const qsizetype depth = qsizetype(m_open.size());
    if (depth)
        m_open.back().hasChildren = true;
    const qsizetype start = m_buffer.size();
    m_buffer.resize(start + (depth ? depth + 1 : 0) + 2 * nameLength + 5 + length);
    char *out = m_buffer.data() + start;
    if (depth) {
        *out++ = '\n';
        for (qsizetype i = 0; i < depth; ++i)
            *out++ = '\t';
    }
    *out++ = '<';
    out = std::copy_n(name, nameLength, out);
    *out++ = '>';
    out = std::copy_n(content, length, out);
    *out++ = '<';
    *out++ = '/';
    out = std::copy_n(name, nameLength, out);
    *out = '>';
    return m_pWriter != nullptr;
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
    if (m_open.front().hasChildren)
        m_buffer.append('\n');
    m_open.clear();
    const bool ended = FlushLeaves() && xmlTextWriterEndDocument(m_pWriter) >= 0;
    xmlFreeTextWriter(m_pWriter); // flushes and closes the buffer
    m_pWriter = nullptr;
    if (!ended || m_bFailed) {
        m_file.cancelWriting();
        return false;
    }
    return m_file.commit();
}

QString CXmlOutput::ErrorText() const
{
    return m_file.errorString();
}
