/*
 * Turns raw CDDB replies into text, lines and numbers. DecodeReply comes first, since the other
 * functions work on decoded text; ReplyStatus then reads the leading code through ToInt. The
 * number functions report no errors: unusable text gives 0 and oversized values are clamped.
 */
#include "CddbText.h"

#include <QStringDecoder>
#include <climits>

namespace Cddb {

QStringList SplitLines(const QString &text)
{
    QStringList lines;
    qsizetype start = 0;
    for (;;) {
        const QStringView rest = QStringView(text).mid(start);
        // CR LF is looked for in all the remaining text before a lone LF is considered, so
        // "a\nb\r\nc" splits into "a\nb" and "c".
        qsizetype end = rest.indexOf(QLatin1String("\r\n"));
        qsizetype skip = 2;
        if (end < 0) {
            end = rest.indexOf(QLatin1Char('\n'));
            skip = 1;
        }
        if (end < 0) {
            lines.append(rest.toString());
            return lines;
        }
        lines.append(rest.left(end).toString());
        start += end + skip;
    }
}

int ReplyStatus(QStringView line)
{
    if (line.size() < 3)
        return -1;
    // Three characters that do not start with a number give 0, not -1, so a caller has to test for
    // the codes it expects.
    return ToInt(line.left(3));
}

namespace {

qsizetype SkipSpace(QStringView text, qsizetype i)
{
    // Codes 9 to 13 are tab, line feed, vertical tab, form feed and carriage return, the set C's
    // isspace knows besides the blank.
    while (i < text.size()
           && (text[i] == QLatin1Char(' ') || (text[i].unicode() >= 9 && text[i].unicode() <= 13)))
        ++i;
    return i;
}

int HexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

int ToInt(QStringView text)
{
    qsizetype i = SkipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'); ++i) {
        value = value * 10 + (text[i].unicode() - '0');
        // Capping at 2^32 in each round keeps the next multiplication by ten far from overflowing
        // 64 bits, however many digits follow. The cap lies outside the int range, so the final
        // qBound still saturates with the right sign.
        if (value > qint64(1) << 32)
            value = qint64(1) << 32;
    }
    if (negative)
        value = -value;
    return int(qBound(qint64(INT_MIN), value, qint64(INT_MAX)));
}

quint32 ToHex(QStringView text)
{
    qsizetype i = SkipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // The prefix is skipped only when a hexadecimal digit follows it; for a bare "0x" the loop
    // reads the "0" and stops at the "x".
    if (i + 2 < text.size() && text[i] == QLatin1Char('0')
        && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X')) && HexDigit(text[i + 2]) >= 0)
        i += 2;
    quint64 value = 0;
    for (; i < text.size() && HexDigit(text[i]) >= 0; ++i) {
        value = value * 16 + quint64(HexDigit(text[i]));
        // Saturation comes before the sign is applied, so an oversized negative number also gives
        // 0xffffffff.
        if (value > 0xffffffffu)
            return 0xffffffffu;
    }
    // A minus sign wraps around as in strtoul: "-1" becomes 0xffffffff.
    return negative ? quint32(0u - quint32(value)) : quint32(value);
}

QString DecodeReply(const QByteArray &bytes, int protoLevel)
{
    if (protoLevel >= 6) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        // Invalid UTF-8 drops out of the block to the Latin-1 reading, which cannot fail because
        // every byte is a character there.
        if (!utf8.hasError())
            return text;
    }
    return QString::fromLatin1(bytes);
}

} // namespace Cddb
