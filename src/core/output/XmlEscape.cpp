#include "XmlEscape.h"

#include <QList>

#include <cstring>

namespace {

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

bool IsC1Control(char16_t u)
{
    return u >= 0x80 && u <= 0x9F;
}

char *Put(char *out, const char *text)
{
    while (*text)
        *out++ = *text++;
    return out;
}

// An ASCII character of element content: the markup characters escaped and a carriage return
// kept as a reference. XML 1.0 cannot carry most control characters, not even as references,
// and a parser would reject the whole document, so they are dropped; DEL and the C1 controls,
// which XML allows but no reader shows, go too.
char *PutAscii(char *out, char16_t u)
{
    switch (u) {
    case '&': return Put(out, "&amp;");
    case '<': return Put(out, "&lt;");
    case '>': return Put(out, "&gt;");
    case '"': return Put(out, "&quot;");
    case '\r': return Put(out, "&#13;");
    default:
        if ((u >= 0x20 && u != 0x7F) || u == '\t' || u == '\n')
            *out++ = char(u);
    }
    return out;
}

// The length of the well-formed UTF-8 sequence at in when AppendEscaped would write its
// character unchanged; 0 for anything it would alter or a decoder might (malformed bytes,
// surrogates, U+FFFE, U+FFFF, a byte order mark).
int KeptSequenceLength(const unsigned char *in, qsizetype left)
{
    const auto follows = [&](qsizetype i) { return i < left && (in[i] & 0xC0) == 0x80; };
    const unsigned char c = in[0];
    if (c == 0xC2 && left > 1 && in[1] < 0xA0)
        return 0; // a C1 control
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
        for (int c = 0x20; c < 0x7F; ++c)
            plain[c] = c != '&' && c != '<' && c != '>' && c != '"';
        plain[int('\t')] = plain[int('\n')] = true;
    }
};
constexpr PlainBytes kPlain;

// AppendEscaped for text that is UTF-8, without decoding it into a string first. False, with nothing
// appended, when the bytes hold anything AppendEscaped would change.
bool AppendKeptUtf8(QByteArray &buffer, const char *text, int length)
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

QByteArray InstructionHref(const QString &href)
{
    QByteArray encoded;
    for (const char c : href.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || c == '"' || c == '\'' || c == '<' || c == '>')
            encoded += '%' + QByteArray::number(byte, 16).rightJustified(2, '0').toUpper();
        else
            encoded += c;
    }
    return encoded;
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
        } else if (u != 0xFFFE && u != 0xFFFF && !IsC1Control(u)) {
            out = PutLatin1(out, u);
        }
    }
    buffer.resize(out - buffer.constData());
}

void AppendEscapedUtf8(QByteArray &buffer, const char *text, int length)
{
    if (!AppendKeptUtf8(buffer, text, length))
        AppendEscaped(buffer, QString::fromUtf8(text, length));
}
