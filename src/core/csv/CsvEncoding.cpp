#include "csv/CsvEncoding.h"

#include <QStringDecoder>

namespace {

struct Utf8Scan
{
    qsizetype firstBad = -1; // offset of the first byte that is not UTF-8
    bool multibyte = false;  // a whole UTF-8 sequence of two or more bytes was seen
};

// The length of the UTF-8 sequence at i, or 0 when the bytes there are not one.
int SequenceLength(const unsigned char *s, qsizetype i, qsizetype size)
{
    const unsigned char lead = s[i];
    if (lead < 0x80)
        return 1;
    const auto cont = [&](qsizetype at, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return at < size && s[at] >= low && s[at] <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF)
        return cont(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
        return cont(i + 1, low, high) && cont(i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return cont(i + 1, low, high) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

Utf8Scan ScanUtf8(const QByteArray &bytes)
{
    Utf8Scan scan;
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.constData());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        const int length = SequenceLength(s, i, size);
        if (length == 0) {
            if (scan.firstBad < 0)
                scan.firstBad = i;
            ++i;
            continue;
        }
        scan.multibyte = scan.multibyte || length > 1;
        i += length;
    }
    return scan;
}

int LineAt(const QByteArray &bytes, qsizetype offset)
{
    return int(QByteArrayView(bytes.constData(), offset).count('\n')) + 1;
}

const QString kChooseEncoding = QStringLiteral("choose the file's encoding (UTF-8, Windows-1252 or UTF-16)");

QString NotUtf8(const QByteArray &bytes, qsizetype offset)
{
    return QStringLiteral("Line %1: the byte 0x%2 is not UTF-8, though the rest of the file is; %3 to import it.")
        .arg(LineAt(bytes, offset))
        .arg(uint(static_cast<unsigned char>(bytes.at(offset))), 2, 16, QLatin1Char('0'))
        .arg(kChooseEncoding);
}

bool DecodeUtf16(const QByteArray &input, QByteArray *bytes, QString *error)
{
    // Without a byte order mark the order of Windows' "Unicode Text".
    const bool bigEndian = input.startsWith("\xFE\xFF");
    const bool marked = bigEndian || input.startsWith("\xFF\xFE");
    QStringDecoder decoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                           QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(QByteArrayView(input).sliced(marked ? 2 : 0));
    if (decoder.hasError() || input.size() % 2 != 0) {
        *error = QStringLiteral("The file is not valid UTF-16 text; %1 to import it.").arg(kChooseEncoding);
        return false;
    }
    if (text.contains(QChar(0))) {
        *error = QStringLiteral("The file is not a text file: line %1 holds a NUL character.")
                     .arg(QStringView(text).left(text.indexOf(QChar(0))).count(QLatin1Char('\n')) + 1);
        return false;
    }
    *bytes = text.toUtf8();
    return true;
}

} // namespace

bool CsvEncodingFromName(const QString &name, CsvEncoding *encoding)
{
    const QString wanted = name.toLower();
    if (wanted == QLatin1String("utf-8"))
        *encoding = CsvEncoding::Utf8;
    else if (wanted == QLatin1String("windows-1252"))
        *encoding = CsvEncoding::Windows1252;
    else if (wanted == QLatin1String("utf-16"))
        *encoding = CsvEncoding::Utf16;
    else
        return false;
    return true;
}

bool PrepareCsvBytes(const QByteArray &input, CsvEncoding encoding, QByteArray *bytes, bool *utf8, QString *error)
{
    const bool utf16Mark = input.startsWith("\xFF\xFE") || input.startsWith("\xFE\xFF");
    if (encoding == CsvEncoding::Utf16 || (encoding == CsvEncoding::Automatic && utf16Mark)) {
        *utf8 = true;
        return DecodeUtf16(input, bytes, error);
    }
    const bool utf8Mark = input.startsWith("\xEF\xBB\xBF");
    *bytes = utf8Mark && encoding != CsvEncoding::Windows1252 ? input.mid(3) : input;
    if (const qsizetype nul = bytes->indexOf('\0'); nul >= 0) {
        *error = QStringLiteral("The file is not a text file: line %1 holds a NUL byte.").arg(LineAt(*bytes, nul));
        return false;
    }
    if (encoding == CsvEncoding::Windows1252) {
        *utf8 = false;
        return true;
    }
    const Utf8Scan scan = ScanUtf8(*bytes);
    *utf8 = true;
    if (scan.firstBad < 0)
        return true;
    // Plain 8-bit text: high bytes here and there, and not one UTF-8 sequence among them.
    if (encoding == CsvEncoding::Automatic && !utf8Mark && !scan.multibyte) {
        *utf8 = false;
        return true;
    }
    *error = NotUtf8(*bytes, scan.firstBad);
    return false;
}

bool IsEncodingMismatch(const QString &error)
{
    return error.contains(kChooseEncoding);
}
