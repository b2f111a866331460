#include "csv/CsvFile.h"

#include "support/SpecialFile.h"

#include <QFile>
#include <csv.h>

namespace {

// What libcsv's callbacks fill while the bytes are fed one line at a time, so that every row
// and every error knows its line.
struct ParseState
{
    CsvDocument *document = nullptr;
    bool utf8 = true;
    int line = 0;         // the line being fed
    int rowLine = 0;      // the line the open row started on; 0 between rows
    QStringList fields;   // the open row's fields so far
    QString error;
};

void OnField(void *data, size_t length, void *context)
{
    auto &state = *static_cast<ParseState *>(context);
    if (!state.error.isEmpty())
        return;
    const QStringList &header = state.document->header;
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
    if (!state.error.isEmpty())
        return;
    const QStringList fields = std::exchange(state.fields, QStringList());
    const int line = std::exchange(state.rowLine, 0);
    if (state.document->header.isEmpty()) {
        for (const QString &title : fields)
            state.document->header << title.trimmed();
        return;
    }
    // A row of empty cells is what spreadsheets leave below the data.
    bool empty = true;
    for (const QString &field : fields)
        empty = empty && field.isEmpty();
    if (!empty)
        state.document->rows.append(CsvRow{line, fields});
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

} // namespace

bool ParseCsv(const QByteArray &input, CsvDocument &document, QString *error, CsvEncoding encoding)
{
    document = CsvDocument();
    ParseState state;
    QByteArray bytes;
    if (!PrepareCsvBytes(input, encoding, &bytes, &state.utf8, error))
        return false;
    state.document = &document;
    document.separator = DetectSeparator(bytes);

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        *error = QStringLiteral("Out of memory.");
        return false;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(document.separator));
    const auto fail = [&](const QString &message) {
        csv_free(&parser);
        *error = message;
        document = CsvDocument();
        return false;
    };
    qsizetype start = 0;
    while (start < bytes.size() && state.error.isEmpty()) {
        const qsizetype newline = bytes.indexOf('\n', start);
        const qsizetype end = newline < 0 ? bytes.size() : newline + 1;
        ++state.line;
        if (state.rowLine == 0 && !IsBlankLine(bytes.constData() + start, end - start))
            state.rowLine = state.line;
        const size_t length = size_t(end - start);
        if (csv_parse(&parser, bytes.constData() + start, length, OnField, OnRowEnd, &state) != length)
            return fail(QStringLiteral("Line %1: %2 (a quote inside a field that is not quoted, or text after "
                                       "a closing quote).")
                            .arg(state.line)
                            .arg(QString::fromLatin1(csv_strerror(csv_error(&parser)))));
        start = end;
    }
    if (state.error.isEmpty() && csv_fini(&parser, OnField, OnRowEnd, &state) != 0)
        return fail(QStringLiteral("Line %1: a quoted field is not closed.").arg(state.rowLine));
    if (!state.error.isEmpty())
        return fail(state.error);
    csv_free(&parser);
    if (document.header.isEmpty()) {
        *error = QStringLiteral("The file has no header row.");
        return false;
    }
    return true;
}

bool ReadCsvFile(const QString &path, CsvDocument &document, QString *error, CsvEncoding encoding)
{
    if (const QString special = SpecialFile::KindOf(path); !special.isEmpty()) {
        *error = QStringLiteral("This is not a file that can be imported (%1).").arg(special);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        *error = file.errorString();
        return false;
    }
    return ParseCsv(bytes, document, error, encoding);
}
