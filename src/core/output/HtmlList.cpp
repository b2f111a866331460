/*
 * Writes a list of items as an HTML page with one table, streaming the rows from the database to
 * the file. WriteHtmlList makes the item query from the column fields and hands it to
 * WriteHtmlTable, which writes the page head and header row, lets FillRecordList push the rows
 * into CHtmlRowWriter, then writes the tail and commits. Text collects in a buffer and goes out in
 * blocks, so the last block must be flushed before the tail.
 */
#include "HtmlList.h"

#include "HtmlText.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"
#include "storage/RowSink.h"

#include <QDate>
#include <QIODevice>
#include <QLocale>
#include <QSaveFile>

namespace {

// A signed width, as the dialog lets the user type one.
QString WidthText(const ColumnInfo &column)
{
    return QString::number(qint32(column.width));
}

// The text must be escaped already: toLatin1 cannot represent characters beyond Latin-1 and would
// replace them. A short write counts as a failure.
bool WriteText(QIODevice &file, const QString &text)
{
    const QByteArray bytes = text.toLatin1(); // ASCII: every other character is a reference
    return file.write(bytes) == bytes.size();
}

// Writes each row as it arrives, in blocks, so the file never holds the list in memory twice.
class CHtmlRowWriter final : public IRowSink
{
public:
    CHtmlRowWriter(QIODevice &file, const QVector<ColumnInfo> &columns) : m_file(file)
    {
        // The opening tags depend only on the columns, so they are built once here instead of for
        // each cell of each row.
        for (const ColumnInfo &column : columns)
            m_cellOpen << QStringLiteral("<TD width=\"%1\">").arg(WidthText(column));
        // The extra 4096 leaves room for the row that crosses the flush limit, so an ordinary row
        // does not make the buffer grow.
        m_buffer.reserve(kFlushSize + 4096);
    }

    void AddRow(qint32, const QString *cells, int count) override
    {
        m_buffer += QLatin1String("<TR>");
        // Cell i belongs to column i; cells beyond the known columns are dropped.
        for (int i = 0; i < count && i < m_cellOpen.size(); ++i) {
            m_buffer += m_cellOpen.at(i);
            if (cells[i].isEmpty())
                m_buffer += QLatin1String("&nbsp;");
            else
                AppendHtmlEscaped(m_buffer, cells[i]);
            m_buffer += QLatin1String("</TD>");
        }
        m_buffer += QLatin1String("</TR>");
        if (m_buffer.size() >= kFlushSize)
            Flush();
    }

    bool Flush()
    {
        // AddRow cannot report an error, so a failed write is remembered and every later Flush
        // returns false. The buffer is cleared even then, which keeps it from growing while
        // further rows arrive.
        if (!m_buffer.isEmpty() && !WriteText(m_file, m_buffer))
            m_bFailed = true;
        m_buffer.clear();
        return !m_bFailed;
    }

private:
    static constexpr qsizetype kFlushSize = 64 * 1024;
    QIODevice &m_file;
    QStringList m_cellOpen;
    QString m_buffer;
    bool m_bFailed = false;
};

} // namespace

bool WriteHtmlHead(QIODevice &file, const QString &widthText, int border)
{
    if (widthText.isEmpty())
        return false;
    // The date follows the user's locale and may hold characters outside ASCII, so it is escaped
    // before WriteText.
    QString head = QStringLiteral("<HTML>\n<HEAD>\n<TITLE>Ru Zoved list %1</TITLE>\n")
                       .arg(HtmlEscape(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)));
    head += QStringLiteral("<style>\n<!--\n BODY,TABLE,TR,TD,p { font-family: Verdana, sans-serif; "
                           "font-size: 11px; COLOR: #000000 }\n-->\n</style>");
    head += QStringLiteral("</HEAD>\n<BODY>\n");
    head += QStringLiteral("<TABLE width=\"%1\" border=\"%2\" cellpadding=\"0\" cellspacing=\"0\" "
                           "style=\"border-collapse: collapse\" bordercolor=\"#e0e0e0\">\n")
                .arg(HtmlEscape(widthText))
                .arg(border);
    return WriteText(file, head);
}

bool WriteHtmlTail(QIODevice &file)
{
    return WriteText(file, QStringLiteral("</TABLE></BODY>\n</HTML>"));
}

bool WriteHtmlTable(CDatabase *db, const QString &baseQuery, const QVector<ColumnInfo> &columns, int border,
                    const QString &path, const QString &order, bool recycle, const ItemFilter &filter)
{
    if (!db)
        return false;
    // Summed in 64 bits so that many large widths cannot overflow; widths of 100 and 200 give
    // "300px".
    qint64 tableWidth = 0;
    QStringList fields;
    // A header row of its own, so every printed page repeats it.
    QString header = QStringLiteral("<THEAD><TR>");
    for (const ColumnInfo &column : columns) {
        tableWidth += qint32(column.width);
        fields << column.field;
        // The two-argument arg fills both places in one pass, so a title that contains "%1" is
        // left as typed.
        header += QStringLiteral("<TD width=\"%1\" bgcolor=\"#e0e0e0\"><B>%2</B></TD>")
                      .arg(WidthText(column), HtmlEscape(column.title));
    }
    header += QStringLiteral("</TR></THEAD>");

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!WriteHtmlHead(file, QStringLiteral("%1px").arg(tableWidth), border) || !WriteText(file, header))
        return false;
    CHtmlRowWriter rows(file, columns);
    if (!CDatabaseEx::FillRecordList(db, rows, baseQuery, QStringLiteral("music_id"), order, recycle, filter, fields))
        return false;
    // Only commit replaces the file at path. On any earlier return the QSaveFile is destroyed
    // uncommitted and its temporary data is discarded.
    return rows.Flush() && WriteHtmlTail(file) && file.commit();
}

bool WriteHtmlList(CDatabase *db, const QVector<ColumnInfo> &columns, int border, const QString &path,
                   const QString &order, bool recycle, const ItemFilter &filter)
{
    QStringList fields;
    for (const ColumnInfo &column : columns)
        fields << column.field;
    return WriteHtmlTable(db, CMusicRecord().GetListQuery(fields, order, filter), columns, border, path, order,
                          recycle, filter);
}
