#include "csv/CsvFile.h"

#include "csv/CsvParser.h"
#include "support/SpecialFile.h"

#include <QFile>
#include <limits>

namespace {

constexpr qint64 kPiece = 1 << 20;

// The file's next lines, about a megabyte of them ending at a line break; empty at the end.
QByteArray ReadLines(QFile &file)
{
    QByteArray bytes = file.read(kPiece);
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !file.atEnd())
        bytes += file.readLine();
    return bytes;
}

bool IsUtf16(CsvEncoding encoding, const QByteArray &start)
{
    const bool marked = start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF");
    return encoding == CsvEncoding::Utf16 || (encoding == CsvEncoding::Automatic && marked);
}

// The file's first lines, about a megabyte of them ending at a line break; whole when they are
// all of it.
QByteArray ReadFirstLines(QFile &file, CsvEncoding encoding, bool *whole)
{
    const QByteArray start = file.peek(2);
    const bool utf16 = IsUtf16(encoding, start);
    QByteArray bytes = utf16 ? file.read(kPiece) : ReadLines(file);
    *whole = file.atEnd();
    if (utf16 && !*whole) {
        // A line break is a code unit in the file's byte order (little-endian without a mark).
        const QByteArray lineBreak = start.startsWith("\xFE\xFF") ? QByteArray("\0\n", 2) : QByteArray("\n\0", 2);
        qsizetype at = bytes.lastIndexOf(lineBreak);
        while (at > 0 && at % 2 != 0)
            at = bytes.lastIndexOf(lineBreak, at - 1);
        bytes.truncate(at < 0 ? 0 : at + 2);
    }
    return bytes;
}

// Opens the file for reading, unless it is a named pipe or device, which would never end.
bool OpenCsvFile(QFile &file, QString *error)
{
    if (const QString special = SpecialFile::KindOf(file.fileName()); !special.isEmpty()) {
        *error = QStringLiteral("This is not a file that can be imported (%1).").arg(special);
        return false;
    }
    if (file.open(QIODevice::ReadOnly))
        return true;
    *error = file.errorString();
    return false;
}

// The file's bytes, checked for their encoding a piece at a time; the text of UTF-16 is decoded
// whole (it is rare and has no line breaks in its bytes to cut at).
class CCsvSource final
{
public:
    explicit CCsvSource(const QString &path) : m_file(path) {}

    // False with error empty when progress stopped the check.
    bool Open(CsvEncoding encoding, const ExportProgress &progress, QString *error)
    {
        if (!OpenCsvFile(m_file, error))
            return false;
        const QByteArray start = m_file.peek(3);
        if (IsUtf16(encoding, start)) {
            const QByteArray input = m_file.readAll();
            if (m_file.error() != QFileDevice::NoError)
                return Failed(error);
            m_whole = true;
            return PrepareCsvBytes(input, encoding, &m_text, &m_utf8, error);
        }
        const bool utf8Mark = start.startsWith("\xEF\xBB\xBF") && encoding != CsvEncoding::Windows1252;
        m_skip = utf8Mark ? 3 : 0;
        CCsvByteCheck check;
        if (!Rewind(error))
            return false;
        for (QByteArray bytes = ReadLines(m_file); !bytes.isEmpty(); bytes = ReadLines(m_file)) {
            check.Add(bytes);
            if (!KeepsGoing(progress))
                return false;
        }
        if (m_file.error() != QFileDevice::NoError)
            return Failed(error);
        m_checked = true;
        return check.Finish(encoding, utf8Mark, &m_utf8, error) && Rewind(error);
    }

    bool Utf8() const { return m_utf8; }

    // Tells progress how far the two readings of the file have come; false when it stops them.
    bool KeepsGoing(const ExportProgress &progress) const
    {
        const qint64 size = m_file.size();
        const qint64 done = m_checked ? size + m_file.pos() : m_file.pos();
        return !progress || progress(m_whole ? size : done, 2 * size);
    }

    // The next lines; empty at the end or on a failure (error set).
    QByteArray Next(QString *error)
    {
        if (m_whole)
            return std::exchange(m_text, QByteArray());
        const QByteArray bytes = ReadLines(m_file);
        if (m_file.error() != QFileDevice::NoError)
            Failed(error);
        return bytes;
    }

private:
    bool Failed(QString *error) const
    {
        *error = m_file.errorString();
        return false;
    }
    bool Rewind(QString *error) { return m_file.seek(m_skip) || Failed(error); }

    QFile m_file;
    qint64 m_skip = 0;
    bool m_whole = false;
    bool m_checked = false; // the first reading is over
    QByteArray m_text;
    bool m_utf8 = true;
};

} // namespace

bool ParseCsvStart(const QByteArray &input, bool whole, qsizetype maxRows, CsvDocument &document, bool *complete,
                   QString *error, CsvEncoding encoding)
{
    document = CsvDocument();
    *complete = false;
    QByteArray bytes;
    bool utf8 = true;
    if (!PrepareCsvBytes(input, encoding, &bytes, &utf8, error))
        return false;
    const CsvRowVisitor collect = [&document, maxRows](const CsvRow &row) {
        document.rows.append(row);
        return document.rows.size() < maxRows;
    };
    CCsvParser parser(&document.header, collect, utf8);
    document.separator = DetectSeparator(bytes);
    parser.SetSeparator(document.separator);
    error->clear();
    const bool fed = parser.Feed(bytes, error);
    if (fed && whole)
        *complete = parser.Finish(error);
    else if (error->isEmpty() && document.header.isEmpty())
        *error = QStringLiteral("The file has no header row.");
    if (!error->isEmpty()) {
        document = CsvDocument();
        return false;
    }
    return true;
}

bool ParseCsv(const QByteArray &input, CsvDocument &document, QString *error, CsvEncoding encoding)
{
    bool complete = false;
    return ParseCsvStart(input, true, std::numeric_limits<qsizetype>::max(), document, &complete, error, encoding);
}

bool ReadCsvStart(const QString &path, qsizetype maxRows, CsvDocument &document, bool *complete, QString *error,
                  CsvEncoding encoding)
{
    document = CsvDocument();
    *complete = false;
    QFile file(path);
    if (!OpenCsvFile(file, error))
        return false;
    bool whole = false;
    const QByteArray bytes = ReadFirstLines(file, encoding, &whole);
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return ParseCsvStart(bytes, whole, maxRows, document, complete, error, encoding);
}

bool ReadCsvRows(const QString &path, QStringList *header, const CsvRowVisitor &visit, QString *error,
                 CsvEncoding encoding, char *separator, const ExportProgress &progress)
{
    header->clear();
    error->clear();
    CCsvSource source(path);
    if (!source.Open(encoding, progress, error))
        return false;
    CCsvParser parser(header, visit, source.Utf8());
    bool first = true;
    for (QByteArray bytes = source.Next(error); !bytes.isEmpty(); bytes = source.Next(error)) {
        if (std::exchange(first, false)) {
            const char found = DetectSeparator(bytes);
            parser.SetSeparator(found);
            if (separator)
                *separator = found;
        }
        if (!parser.Feed(bytes, error) || !source.KeepsGoing(progress))
            return false;
    }
    return error->isEmpty() && parser.Finish(error);
}

bool ReadCsvFile(const QString &path, CsvDocument &document, QString *error, CsvEncoding encoding)
{
    document = CsvDocument();
    const CsvRowVisitor collect = [&document](const CsvRow &row) {
        document.rows.append(row);
        return true;
    };
    if (!ReadCsvRows(path, &document.header, collect, error, encoding, &document.separator)) {
        document = CsvDocument();
        return false;
    }
    return true;
}
