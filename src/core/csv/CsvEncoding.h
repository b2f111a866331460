#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// How the bytes of a CSV file become text. Automatic never guesses against the bytes: UTF-16
// with a byte order mark, UTF-8 (with or without one) when every byte fits, Windows-1252 only
// for plain 8-bit text (no UTF-8 sequence anywhere); a file that mixes them is refused with the
// line of the first byte that does not fit, so the user can choose.
enum class CsvEncoding { Automatic, Utf8, Windows1252, Utf16 };

// "utf-8", "windows-1252" or "utf-16" (any case); false for any other name.
bool CsvEncodingFromName(const QString &name, CsvEncoding *encoding);

// The file's bytes as the parser reads them, the byte order mark removed: UTF-8 (utf8 true) or
// Windows-1252 (utf8 false). False with the reason: a NUL byte (not a text file), or a byte the
// encoding cannot take, with its line.
bool PrepareCsvBytes(const QByteArray &input, CsvEncoding encoding, QByteArray *bytes, bool *utf8, QString *error);

// The check PrepareCsvBytes makes of 8-bit or UTF-8 bytes (the byte order mark removed), fed a
// piece at a time so that a file need not be held whole. A piece ends at a line break.
class CCsvByteCheck final
{
public:
    void Add(QByteArrayView bytes);
    // As PrepareCsvBytes: false with the reason, else utf8 tells how the bytes are read.
    bool Finish(CsvEncoding encoding, bool utf8Mark, bool *utf8, QString *error) const;

private:
    int m_line = 1;
    int m_nulLine = 0; // the first line with a NUL byte, 0 for none
    int m_badLine = 0; // the first line with a byte that is not UTF-8, and that byte
    unsigned char m_badByte = 0;
    bool m_multibyte = false; // a whole UTF-8 sequence of two or more bytes was seen
};

// Whether a read failed because a byte does not fit the encoding, so another may be chosen.
bool IsEncodingMismatch(const QString &error);
