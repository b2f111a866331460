/*
 * Feeds CSV bytes to libcsv a line at a time and turns its callbacks into rows of decoded text.
 * Feed counts the lines; csv_parse calls OnField and OnRowEnd, which share the State passed as
 * context. The first row fills the caller's header list, later rows with a value go to the
 * visitor. The callbacks can only note an error or a stop in State, which Feed and Finish turn
 * into their result through Checked. Finish must follow the last Feed.
 */
#include "csv/CsvParser.h"

namespace {

void OnField(void *data, size_t length, void *context)
{
    auto &state = *static_cast<CCsvParser::State *>(context);
    // libcsv goes on to the end of the line it was given, so calls that come after an error or a
    // stop are dropped here.
    if (!state.error.isEmpty() || state.stopped)
        return;
    const QStringList &header = *state.header;
    // There is no limit while the header itself is read. Under a header of 3 titles a fourth field
    // is an error, while a shorter row passes as it is.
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
    auto &state = *static_cast<CCsvParser::State *>(context);
    if (!state.error.isEmpty() || state.stopped)
        return;
    // Emptied before the row is used, so the next row starts clean and Feed can note its first
    // line.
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

} // namespace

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
    // With 1 comma, 2 semicolons and 2 tabs the semicolon wins; the comma wins a tie with either.
    if (semicolons > commas && semicolons >= tabs)
        return ';';
    return tabs > commas ? '\t' : ',';
}

CCsvParser::CCsvParser(QStringList *header, const CsvRowVisitor &visit, bool utf8)
{
    m_state.header = header;
    m_state.visit = &visit;
    m_state.utf8 = utf8;
    m_ready = csv_init(&m_parser, CSV_STRICT | CSV_STRICT_FINI) == 0;
}

CCsvParser::~CCsvParser()
{
    if (m_ready)
        csv_free(&m_parser);
}

void CCsvParser::SetSeparator(char separator)
{
    csv_set_delim(&m_parser, static_cast<unsigned char>(separator));
}

// Each piece but the last must end at a line end, since a line split over two calls would count
// twice.
bool CCsvParser::Feed(QByteArrayView bytes, QString *error)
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

bool CCsvParser::Finish(QString *error)
{
    // csv_fini hands over a last row that has no line end, so the callbacks may still set an error
    // or a stop, which Checked then picks up.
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

bool CCsvParser::Checked(QString *error) const
{
    if (!m_state.error.isEmpty())
        *error = m_state.error;
    return m_state.error.isEmpty() && !m_state.stopped;
}
