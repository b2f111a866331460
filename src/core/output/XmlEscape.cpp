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

// Whether any of the eight bytes of word needs more than a copy (see kPlain): a control
// character, DEL, a byte outside ASCII or a markup character. Tab and line feed count too, so
// the byte loop copies them. Each test is exact about whether some byte matches.
bool HasBytesToCheck(quint64 word)
{
    constexpr quint64 kOnes = 0x0101010101010101ULL;
    constexpr quint64 kHigh = 0x8080808080808080ULL;
    const auto anyBelow = [](quint64 x, quint64 bound) { return (x - kOnes * bound) & ~x & kHigh; };
    const auto anyZero = [&](quint64 x) { return anyBelow(x, 1); };
    return (word & kHigh) | anyBelow(word, 0x20) | anyZero(word ^ (kOnes * 0x7F))
        | anyZero((word | (kOnes * 0x02)) ^ (kOnes * '>'))  // '<' and '>'
        | anyZero((word | (kOnes * 0x04)) ^ (kOnes * '&')); // '"' and '&'
}

// PutEscaped for text that is UTF-8, without decoding it into a string first. Null when the
// bytes hold anything PutEscaped would change.
char *PutKeptUtf8(char *out, const char *text, int length)
{
    const auto *in = reinterpret_cast<const unsigned char *>(text);
    const auto *end = in + length;
    while (in < end) {
        // Runs of plain bytes: eight at a time, then one at a time up to the next that needs care.
        for (quint64 word; end - in >= 8; in += 8, out += 8) {
            memcpy(&word, in, sizeof word);
            if (HasBytesToCheck(word))
                break;
            memcpy(out, &word, sizeof word);
        }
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
        if (kept == 0)
            return nullptr;
        char32_t code = *in++ & (0x7F >> kept);
        for (int i = 1; i < kept; ++i)
            code = (code << 6) | (*in++ & 0x3F);
        out = PutLatin1(out, code);
    }
    return out;
}

// Appends what put writes, given room for kMostEscapedBytes times units.
template <class Put>
void AppendPut(QByteArray &buffer, qsizetype units, const Put &put)
{
    const qsizetype start = buffer.size();
    buffer.resize(start + units * kMostEscapedBytes);
    buffer.resize(put(buffer.data() + start) - buffer.constData());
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

char *PutEscaped(char *out, const QString &text)
{
    const qsizetype size = text.size();
    const QChar *in = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = in[i].unicode();
        if (u < 0x80 && kPlain.plain[u]) {
            *out++ = char(u);
        } else if (u < 0x80) {
            out = PutAscii(out, u);
        } else if (QChar::isHighSurrogate(u) && i + 1 < size && in[i + 1].isLowSurrogate()) {
            out = PutLatin1(out, QChar::surrogateToUcs4(u, in[++i].unicode()));
        } else if (QChar::isSurrogate(u)) {
            out = PutLatin1(out, 0xFFFD);
        } else if (u != 0xFFFE && u != 0xFFFF && !IsC1Control(u)) {
            out = PutLatin1(out, u);
        }
    }
    return out;
}

char *PutEscapedUtf8(char *out, const char *text, int length)
{
    if (char *end = PutKeptUtf8(out, text, length))
        return end;
    // Decoded, the text has no more UTF-16 units than it had bytes, so the room suffices; what
    // the kept bytes wrote before is written again.
    return PutEscaped(out, QString::fromUtf8(text, length));
}

void AppendEscaped(QByteArray &buffer, const QString &text)
{
    AppendPut(buffer, text.size(), [&text](char *out) { return PutEscaped(out, text); });
}

void AppendEscapedUtf8(QByteArray &buffer, const char *text, int length)
{
    AppendPut(buffer, length, [text, length](char *out) { return PutEscapedUtf8(out, text, length); });
}
