#include "csv/CsvFile.h"

#include "support/SpecialFile.h"

#include <QFile>
#include <csv.h>

namespace {

// What libcsv's callbacks fill while the bytes are fed one line at a time, so that every row
// and every error knows its line.
struct ParseState
{
    QStringList *header = nullptr;
    const CsvRowVisitor *visit = nullptr;
    bool utf8 = true;
    int line = 0;         // the line being fed
    int rowLine = 0;      // the line the open row started on; 0 between rows
    QStringList fields;   // the open row's fields so far
    QString error;
    bool stopped = false; // the visitor wants no more rows
};

void OnField(void *data, size_t length, void *context)
{
    auto &state = *static_cast<ParseState *>(context);
    if (!state.error.isEmpty() || state.stopped)
        return;
    const QStringList &header = *state.header;
    if (!header.isEmpty() && state.fields.size() >= header.size()) {
        state.error = QStringLiteral("Line %1: the row has more fields than the header (%2).")
                          .arg(state.rowLine)
                          .arg(header.size());
        return;
    }
    const QByteArray bytes = QByteArray::fromRawData(static_cast<const char *>(data), qsizetype(length));
    state.fields << DecodeCsvText(bytes, state.utf8);
}

void OnRowEnd(int, void *context)
{
    auto &state = *static_cast<ParseState *>(context);
    if (!state.error.isEmpty() || state.stopped)
        return;
    const QStringList fields = std::exchange(state.fields, QStringList());
    const int line = std::exchange(state.rowLine, 0);
    if (state.header->isEmpty()) {
        for (const QString &title : fields)
            *state.header << title.trimmed();
        return;
    }
    // A row of empty cells is what spreadsheets leave below the data.
    bool empty = true;
    for (const QString &field : fields)
        empty = empty && field.isEmpty();
    if (!empty && !(*state.visit)(CsvRow{line, fields}))
        state.stopped = true;
}

bool IsBlankLine(const char *data, qsizetype length)
{
    for (qsizetype i = 0; i < length; ++i) {
        if (data[i] != '\r' && data[i] != '\n' && data[i] != ' ' && data[i] != '\t')
            return false;
    }
    return true;
}

// The separator that occurs most often (outside quotes) in the header line; comma on a tie.
char DetectSeparator(const QByteArray &bytes)
{
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (const char c : bytes) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == '\n' || c == '\r'))
            break;
        else if (!quoted)
            c == ',' ? ++commas : c == ';' ? ++semicolons : c == '\t' ? ++tabs : 0;
    }
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    return tabs > commas ? '\t' : ',';
}

// libcsv fed whole lines, so that every row and every error knows its line.
class CCsvParser final
{
public:
    CCsvParser(QStringList *header, const CsvRowVisitor &visit, bool utf8)
    {
        m_state.header = header;
        m_state.visit = &visit;
        m_state.utf8 = utf8;
        m_ready = csv_init(&m_parser, CSV_STRICT | CSV_STRICT_FINI) == 0;
    }
    ~CCsvParser()
    {
        if (m_ready)
            csv_free(&m_parser);
    }
    CCsvParser(const CCsvParser &) = delete;
    CCsvParser &operator=(const CCsvParser &) = delete;

    void SetSeparator(char separator) { csv_set_delim(&m_parser, static_cast<unsigned char>(separator)); }

    // False (error set) when the lines are malformed or the visitor stopped.
    bool Feed(QByteArrayView bytes, QString *error)
    {
        if (!m_ready) {
            *error = QStringLiteral("Out of memory.");
            return false;
        }
        qsizetype start = 0;
        while (start < bytes.size() && m_state.error.isEmpty() && !m_state.stopped) {
            const qsizetype newline = bytes.indexOf('\n', start);
            const qsizetype end = newline < 0 ? bytes.size() : newline + 1;
            ++m_state.line;
            if (m_state.rowLine == 0 && !IsBlankLine(bytes.data() + start, end - start))
                m_state.rowLine = m_state.line;
            const size_t length = size_t(end - start);
            if (csv_parse(&m_parser, bytes.data() + start, length, OnField, OnRowEnd, &m_state) != length) {
                *error = QStringLiteral("Line %1: %2 (a quote inside a field that is not quoted, or text after "
                                        "a closing quote).")
                             .arg(m_state.line)
                             .arg(QString::fromLatin1(csv_strerror(csv_error(&m_parser))));
                return false;
            }
            start = end;
        }
        return Checked(error);
    }

    bool Finish(QString *error)
    {
        if (!m_state.stopped && m_state.error.isEmpty() && csv_fini(&m_parser, OnField, OnRowEnd, &m_state) != 0) {
            *error = QStringLiteral("Line %1: a quoted field is not closed.").arg(m_state.rowLine);
            return false;
        }
        if (!Checked(error))
            return false;
        if (m_state.header->isEmpty()) {
            *error = QStringLiteral("The file has no header row.");
            return false;
        }
        return true;
    }

private:
    bool Checked(QString *error) const
    {
        if (!m_state.error.isEmpty())
            *error = m_state.error;
        return m_state.error.isEmpty() && !m_state.stopped;
    }

    csv_parser m_parser;
    bool m_ready = false;
    ParseState m_state;
};

// The file's next lines, about a megabyte of them ending at a line break; empty at the end.
QByteArray ReadLines(QFile &file)
{
    constexpr qint64 kPiece = 1 << 20;
    QByteArray bytes = file.read(kPiece);
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !file.atEnd())
        bytes += file.readLine();
    return bytes;
}

// The file's bytes, checked for their encoding a piece at a time; the text of UTF-16 is decoded
// whole (it is rare and has no line breaks in its bytes to cut at).
class CCsvSource final
{
public:
    explicit CCsvSource(const QString &path) : m_file(path) {}

    bool Open(CsvEncoding encoding, QString *error)
    {
        if (const QString special = SpecialFile::KindOf(m_file.fileName()); !special.isEmpty()) {
            *error = QStringLiteral("This is not a file that can be imported (%1).").arg(special);
            return false;
        }
        if (!m_file.open(QIODevice::ReadOnly))
            return Failed(error);
        const QByteArray start = m_file.peek(3);
        const bool utf16Mark = start.startsWith("\xFF\xFE") || start.startsWith("\xFE\xFF");
        if (encoding == CsvEncoding::Utf16 || (encoding == CsvEncoding::Automatic && utf16Mark)) {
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
        for (QByteArray bytes = ReadLines(m_file); !bytes.isEmpty(); bytes = ReadLines(m_file))
            check.Add(bytes);
        if (m_file.error() != QFileDevice::NoError)
            return Failed(error);
        return check.Finish(encoding, utf8Mark, &m_utf8, error) && Rewind(error);
    }

    bool Utf8() const { return m_utf8; }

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
    QByteArray m_text;
    bool m_utf8 = true;
};

} // namespace

bool ParseCsv(const QByteArray &input, CsvDocument &document, QString *error, CsvEncoding encoding)
{
    document = CsvDocument();
    QByteArray bytes;
    bool utf8 = true;
    if (!PrepareCsvBytes(input, encoding, &bytes, &utf8, error))
        return false;
    const CsvRowVisitor collect = [&document](const CsvRow &row) {
        document.rows.append(row);
        return true;
    };
    CCsvParser parser(&document.header, collect, utf8);
    document.separator = DetectSeparator(bytes);
    parser.SetSeparator(document.separator);
    if (!parser.Feed(bytes, error) || !parser.Finish(error)) {
        document = CsvDocument();
        return false;
    }
    return true;
}

bool ReadCsvRows(const QString &path, QStringList *header, const CsvRowVisitor &visit, QString *error,
                 CsvEncoding encoding, char *separator)
{
    header->clear();
    CCsvSource source(path);
    if (!source.Open(encoding, error))
        return false;
    CCsvParser parser(header, visit, source.Utf8());
    error->clear();
    bool first = true;
    for (QByteArray bytes = source.Next(error); !bytes.isEmpty(); bytes = source.Next(error)) {
        if (std::exchange(first, false)) {
            const char found = DetectSeparator(bytes);
            parser.SetSeparator(found);
            if (separator)
                *separator = found;
        }
        if (!parser.Feed(bytes, error))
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
