/*
 * Settles how the bytes of a CSV file are read, or refuses them with a message that names the line
 * where it can. UTF-16 is decoded as a whole and handed on as UTF-8; other input keeps its bytes
 * and only passes through CCsvByteCheck. There Add gathers findings over one or more pieces, and
 * Finish, called after the last one, weighs them against the chosen encoding.
 */
#include "csv/CsvEncoding.h"

#include <QStringDecoder>

namespace {

// The length of the UTF-8 sequence at i, or 0 when the bytes there are not one.
int SequenceLength(const unsigned char *s, qsizetype i, qsizetype size)
{
    const unsigned char lead = s[i];
    if (lead < 0x80)
        return 1;
    // The size is tested before the byte is read, so a sequence cut off by the end of the bytes
    // counts as none.
    const auto cont = [&](qsizetype at, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return at < size && s[at] >= low && s[at] <= high;
    };
    if (lead >= 0xC2 && lead <= 0xDF)
        return cont(i + 1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 a second byte below A0 would spell a character that fits in two bytes; such
        // overlong forms are refused, as the leads C0 and C1 are above.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
        return cont(i + 1, low, high) && cont(i + 2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        // F4 8F BF BF is U+10FFFF, the last code point, so nothing higher may follow F4.
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        return cont(i + 1, low, high) && cont(i + 2) && cont(i + 3) ? 4 : 0;
    }
    return 0;
}

// IsEncodingMismatch searches messages for this exact phrase, so an error that another encoding
// may cure has to contain it; the NUL errors leave it out.
const QString kChooseEncoding = QStringLiteral("choose the file's encoding (UTF-8, Windows-1252 or UTF-16)");

QString NotUtf8(int line, unsigned char byte)
{
    return QStringLiteral("Line %1: the byte 0x%2 is not UTF-8, though the rest of the file is; %3 to import it.")
        .arg(line)
        .arg(uint(byte), 2, 16, QLatin1Char('0'))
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
    // An odd size leaves half a code unit at the end, which is refused whatever the decoder makes
    // of it.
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

// Leaves encoding untouched when the name is unknown.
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
    // When Windows-1252 is chosen, the three bytes of the mark stay in as data.
    const bool utf8Mark = input.startsWith("\xEF\xBB\xBF");
    *bytes = utf8Mark && encoding != CsvEncoding::Windows1252 ? input.mid(3) : input;
    CCsvByteCheck check;
    check.Add(*bytes);
    return check.Finish(encoding, utf8Mark, utf8, error);
}

// The line number and the findings carry over between calls, but a half-read sequence does not:
// one split across two pieces would be taken for bytes that do not fit.
void CCsvByteCheck::Add(QByteArrayView bytes)
{
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size;) {
        // A NUL has to be caught here, since SequenceLength would pass it as plain ASCII.
        if (s[i] == '\n' || s[i] == 0) {
            if (s[i] == '\n')
                ++m_line;
            else if (m_nulLine == 0)
                m_nulLine = m_line;
            ++i;
            continue;
        }
        const int length = SequenceLength(s, i, size);
        if (length == 0) {
            // Only the first misfit is kept for the message, but the scan goes on from the next
            // byte: a multibyte sequence further down still changes what Finish decides.
            if (m_badLine == 0) {
                m_badLine = m_line;
                m_badByte = s[i];
            }
            ++i;
            continue;
        }
        m_multibyte = m_multibyte || length > 1;
        i += length;
    }
}

bool CCsvByteCheck::Finish(CsvEncoding encoding, bool utf8Mark, bool *utf8, QString *error) const
{
    if (m_nulLine > 0) {
        *error = QStringLiteral("The file is not a text file: line %1 holds a NUL byte.").arg(m_nulLine);
        return false;
    }
    *utf8 = encoding != CsvEncoding::Windows1252;
    if (!*utf8 || m_badLine == 0)
        return true;
    // Plain 8-bit text: high bytes here and there, and not one UTF-8 sequence among them.
    if (encoding == CsvEncoding::Automatic && !utf8Mark && !m_multibyte) {
        *utf8 = false;
        // A file whose only high byte is the E9 in "caf\xE9" ends up here; with a C3 A9 anywhere
        // else in it, it is refused instead.
        return true;
    }
    *error = NotUtf8(m_badLine, m_badByte);
    return false;
}

bool IsEncodingMismatch(const QString &error)
{
    return error.contains(kChooseEncoding);
}
