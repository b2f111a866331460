#include "csv/CsvFile.h"

#include <csv.h>

namespace {

// The characters Windows-1252 puts at 0x80..0x9F; the rest of its upper half is Latin-1.
// The five unassigned codes keep their C1 code point, as the system converters do.
const char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool NeedsQuotes(const char *utf8, qsizetype length, char separator)
{
    if (length == 0)
        return false;
    if (utf8[0] == ' ' || utf8[0] == '\t' || utf8[length - 1] == ' ' || utf8[length - 1] == '\t')
        return true;
    for (qsizetype i = 0; i < length; ++i) {
        const char c = utf8[i];
        if (c == separator || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

} // namespace

QString DecodeCsvText(const QByteArray &bytes, bool utf8)
{
    if (utf8)
        return QString::fromUtf8(bytes);
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        *out++ = QChar(c >= 0x80 && c < 0xA0 ? kWindows1252High[c - 0x80] : char16_t(c));
    }
    return text;
}

void AppendCsvField(QByteArray &line, const char *utf8, qsizetype length, char separator)
{
    if (!NeedsQuotes(utf8, length, separator)) {
        line.append(utf8, length);
        return;
    }
    // Quoted, every quote doubled: at most twice the length and the two quotes.
    const qsizetype start = line.size();
    line.resize(start + 2 * length + 2);
    const size_t written = csv_write(line.data() + start, size_t(2 * length + 2), utf8, size_t(length));
    line.resize(start + qsizetype(written));
}
