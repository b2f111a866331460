/*
 * Runs the CSV reader and writer over tables of small inputs and compares whole results: header,
 * separator, fields, the line a row starts on, and the error text. ParseCsv is fed bytes directly,
 * AppendCsvField is checked by parsing its output back, and ReadCsvStart gets files written to a
 * temporary directory. Line numbers count from 1 and include the header, blank lines and line
 * breaks inside quotes, so they match what a text editor shows. Each case starts with a fresh
 * CsvDocument and error string, so nothing carries over between cases.
 */
#include "csv/CsvFile.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QStringList L(std::initializer_list<const char *> items)
{
    QStringList list;
    for (const char *item : items)
        list << QString::fromUtf8(item);
    return list;
}

// One input that must parse, with everything expected of it. The rows and lines lists run in
// parallel: the loop indexes lines by the row index, so a new case needs exactly one line number
// for each row.
struct ParseCase
{
    const char *name;
    QByteArray bytes;
    QStringList header;
    QVector<QStringList> rows;
    QVector<int> lines;
    char separator;
};

struct ErrorCase
{
    const char *name;
    QByteArray bytes;
    const char *error; // the start of the message
};

} // namespace

TEST(CsvFileTest, ParsesQuotingSeparatorsAndEncodings)
{
    const QString bjork = QStringLiteral("Bj\u00F6rk");
    // The byte order mark stands in a literal of its own because a hex escape takes in every hex
    // digit that follows: the "A" of "Artist" or the "B" of "Bj" would become part of the escape.
    const ParseCase cases[] = {
        {"plain rows, LF", "a,b\n1,2\n3,4\n", L({"a", "b"}), {L({"1", "2"}), L({"3", "4"})}, {2, 3}, ','},
        {"CRLF and no final line end", "a,b\r\n1,2\r\n3,4", L({"a", "b"}), {L({"1", "2"}), L({"3", "4"})}, {2, 3}, ','},
        {"quoted comma and doubled quote", "a,b\n\"x, y\",\"7\"\", EP\"\n", L({"a", "b"}),
         {L({"x, y", "7\", EP"})}, {2}, ','},
        {"line break inside quotes keeps the row's first line", "a,b\n\"one\ntwo\",x\n3,4\n", L({"a", "b"}),
         {L({"one\ntwo", "x"}), L({"3", "4"})}, {2, 4}, ','},
        {"fewer fields than the header", "a,b,c\n1\n", L({"a", "b", "c"}), {L({"1"})}, {2}, ','},
        {"empty fields kept", "a,b,c\n,,3\n", L({"a", "b", "c"}), {L({"", "", "3"})}, {2}, ','},
        {"blank lines and rows of empty cells skipped", "a,b\n\n1,2\n,\n\n3,4\n", L({"a", "b"}),
         {L({"1", "2"}), L({"3", "4"})}, {3, 6}, ','},
        {"semicolon detected", "a;b,c;d\n1;2,5;3\n", L({"a", "b,c", "d"}), {L({"1", "2,5", "3"})}, {2}, ';'},
        {"tab detected", "a\tb c\n1\t2 3\n", L({"a", "b c"}), {L({"1", "2 3"})}, {2}, '\t'},
        {"quoted separator in the header does not count", "\"a;b\";c\n1;2\n", L({"a;b", "c"}), {L({"1", "2"})}, {2}, ';'},
        {"UTF-8 with BOM", "\xEF\xBB\xBF" "Artist\n" "Bj\xC3\xB6rk\n", L({"Artist"}), {QStringList{bjork}}, {2}, ','},
        {"UTF-8 without BOM", "Artist\nBj\xC3\xB6rk\n", L({"Artist"}), {QStringList{bjork}}, {2}, ','},
        {"Windows-1252 when not UTF-8", "Artist,Price\nBj\xF6rk,\x80 5 \x96 \x93x\x94\n", L({"Artist", "Price"}),
         {QStringList{bjork, QStringLiteral("\u20AC 5 \u2013 \u201Cx\u201D")}}, {2}, ','},
        {"header titles trimmed", " Artist , Title\n1,2\n", L({"Artist", "Title"}), {L({"1", "2"})}, {2}, ','},
    };
    for (const ParseCase &c : cases) {
        SCOPED_TRACE(c.name);
        CsvDocument document;
        QString error;
        // An ASSERT leaves the whole test, not just this turn of the loop, so the cases after a
        // failed parse are not run.
        ASSERT_TRUE(ParseCsv(c.bytes, document, &error)) << error.toStdString();
        EXPECT_EQ(document.header, c.header);
        EXPECT_EQ(document.separator, c.separator);
        // The sizes must agree before the loop below indexes both lists with at(), which does not
        // allow an index out of range.
        ASSERT_EQ(document.rows.size(), c.rows.size());
        for (int i = 0; i < c.rows.size(); ++i) {
            EXPECT_EQ(document.rows.at(i).fields, c.rows.at(i)) << "row " << i;
            EXPECT_EQ(document.rows.at(i).line, c.lines.at(i)) << "row " << i;
        }
    }
}

TEST(CsvFileTest, MalformedFilesNameTheLine)
{
    const ErrorCase cases[] = {
        {"unterminated quote", "a,b\n1,2\n3,\"open\nmore\n", "Line 3: a quoted field is not closed."},
        {"row longer than the header", "a,b\n1,2\n\n1,2,3\n", "Line 4: the row has more fields than the header (2)."},
        {"row longer than the header after a quoted line break", "a,b\n\"x\ny\",2,3\n",
         "Line 2: the row has more fields than the header (2)."},
        {"quote inside an unquoted field", "a,b\n1,2\n12\" Single,x\n", "Line 3:"},
        {"text after a closing quote", "a,b\n\"x\"y,2\n", "Line 2:"},
        {"no header", "", "The file has no header row."},
        {"only blank lines", "\n\r\n\n", "The file has no header row."},
    };
    for (const ErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        CsvDocument document;
        QString error;
        EXPECT_FALSE(ParseCsv(c.bytes, document, &error));
        EXPECT_TRUE(error.startsWith(QLatin1String(c.error))) << error.toStdString();
        EXPECT_TRUE(document.rows.isEmpty());
    }
}

TEST(CsvFileTest, FieldsAreQuotedOnlyWhenTheyNeedIt)
{
    const struct
    {
        const char *field;
        const char *written;
    } cases[] = {
        {"", ""},
        {"plain text", "plain text"},
        {"a,b", "\"a,b\""},
        {"7\", EP", "\"7\"\", EP\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {" leading blank", "\" leading blank\""},
        {"trailing blank ", "\"trailing blank \""},
        {"semi;colon", "semi;colon"},
    };
    for (const auto &c : cases) {
        // The field under test goes second, after "x". Alone on its line, the empty field would
        // make a row of empty cells, which the parser skips, and there would be no row to compare.
        QByteArray line("x,");
        AppendCsvField(line, c.field, qsizetype(qstrlen(c.field)));
        EXPECT_EQ(line, QByteArray("x,") + c.written) << c.field;
        // What is written parses back to the field.
        CsvDocument document;
        QString error;
        // The row "1,2" after the tested one gives a wrongly quoted field something to run into;
        // "two\r\nlines" has to end before it.
        ASSERT_TRUE(ParseCsv("h1,h2\n" + line + "\n1,2\n", document, &error)) << error.toStdString();
        EXPECT_EQ(document.rows.first().fields.value(1), QString::fromUtf8(c.field)) << c.field;
    }
}

namespace {

// The text as UTF-16 bytes with their byte order mark, as "Unicode Text" is saved.
QByteArray Utf16(const QString &text, bool bigEndian)
{
    // The mark is the code point U+FEFF in the byte order of the text: FE FF for big endian, FF FE
    // for little endian.
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        // Each 16-bit unit is split by itself, so a surrogate pair keeps its order. For U+00F6
        // high is 0x00 and low is 0xF6, written as F6 00 in little endian.
        const char high = char(c.unicode() >> 8);
        const char low = char(c.unicode() & 0xFF);
        bytes.append(bigEndian ? high : low).append(bigEndian ? low : high);
    }
    return bytes;
}

} // namespace

TEST(CsvFileTest, EncodingsAreReadAsTheyAreOrRefusedWithTheLine)
{
    const QString bjork = QStringLiteral("Bj\u00F6rk");
    const QString sheet = QStringLiteral("Artist\tTitle\r\nBj\u00F6rk\tDebut\r\n");
    const QByteArray badByteInRow3 = "Artist,Title\nBj\xC3\xB6rk,Debut\nSigur R\xF3s,Takk\n";
    const struct
    {
        const char *name;
        // The cases with NUL bytes pass an explicit length, because a QByteArray made from a bare
        // literal ends at the first NUL and the byte being tested would be lost.
        QByteArray bytes;
        CsvEncoding encoding;
        QString artist;     // of the first row, when the file is read
        const char *error;  // the start of the message, when it is refused
    } cases[] = {
        {"UTF-8 with one bad byte is not taken for Windows-1252", badByteInRow3, CsvEncoding::Automatic, {},
         "Line 3: the byte 0xf3 is not UTF-8"},
        {"the same file read as the Windows-1252 the user chose", badByteInRow3, CsvEncoding::Windows1252,
         QStringLiteral("Bj\u00C3\u00B6rk"), nullptr},
        {"UTF-8 with a BOM and a bad byte", "\xEF\xBB\xBF" "Artist\nBj\xF6rk\n", CsvEncoding::Automatic, {},
         "Line 2: the byte 0xf6 is not UTF-8"},
        {"plain 8-bit text is Windows-1252", "Artist\nBj\xF6rk\n", CsvEncoding::Automatic, bjork, nullptr},
        {"plain 8-bit text refused as the UTF-8 the user chose", "Artist\nBj\xF6rk\n", CsvEncoding::Utf8, {},
         "Line 2: the byte 0xf6 is not UTF-8"},
        {"UTF-16 LE with a BOM", Utf16(sheet, false), CsvEncoding::Automatic, bjork, nullptr},
        {"UTF-16 BE with a BOM", Utf16(sheet, true), CsvEncoding::Automatic, bjork, nullptr},
        {"UTF-16 chosen for a file without a BOM", Utf16(sheet, false).mid(2), CsvEncoding::Utf16, bjork, nullptr},
        {"binary", QByteArray("Artist\nPK\x03\x04\x00\x00\x08", 13), CsvEncoding::Automatic, {},
         "The file is not a text file: line 2 holds a NUL byte."},
        {"binary read as Windows-1252", QByteArray("Artist\nPK\x00\x08", 10), CsvEncoding::Windows1252, {},
         "The file is not a text file: line 2 holds a NUL byte."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CsvDocument document;
        QString error;
        const bool read = ParseCsv(c.bytes, document, &error, c.encoding);
        // A null error marks a case that must be read; only then does the artist column mean
        // anything.
        if (c.error) {
            EXPECT_FALSE(read);
            EXPECT_TRUE(error.startsWith(QLatin1String(c.error))) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(read) << error.toStdString();
        EXPECT_EQ(document.header.first(), QStringLiteral("Artist"));
        ASSERT_FALSE(document.rows.isEmpty());
        EXPECT_EQ(document.rows.first().fields.first(), c.artist);
    }
}

// A preview reads only about the first megabyte of a file, and only whole rows of it.
TEST(CsvFileTest, TheStartOfAFileIsReadInWholeRows)
{
    constexpr qsizetype kMegabyte = 1 << 20;
    // Row n reads "Artist n" and stands on line n + 1. The checks at the end rely on this
    // numbering to tell from the last row alone whether a row was lost or cut.
    QByteArray rows = "Artist,Title\n";
    int count = 0;
    while (rows.size() < 2 * kMegabyte)
        rows += "Artist " + QByteArray::number(++count) + ",Title\n";
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    // The rows are plain ASCII, so each character becomes two bytes and the file is about 4 MB. A
    // cut at an odd byte or in the middle of a line would show up in the last row.
    const QByteArray utf16 = toUtf16.encode(QString::fromLatin1(rows));
    const QByteArray openQuote = "Artist,Title\nA,B\nC,\"" + QByteArray(kMegabyte, 'z') + "\nstill quoted\"\nE,F\n";
    // The big files ask for 1 << 30 rows, far more than they hold, so only the size can stop the
    // reading. The first of them ends in a quote that is never closed: success there means the end
    // was not parsed.
    const struct
    {
        const char *name;
        QByteArray bytes;
        qsizetype maxRows;
        bool complete;
        int rows; // -1: fewer than the file has, the last one whole
    } cases[] = {
        {"a small file whole", "Artist,Title\nA,B\nC,D\n", 10, true, 2},
        {"a small file beyond the rows asked for", "Artist,Title\nA,B\nC,D\nE,F\n", 2, false, 2},
        {"a big file, its start only", rows + "broken,\"quote\n", 1 << 30, false, -1},
        {"a big UTF-16 file, cut at a line break", utf16, 1 << 30, false, -1},
        {"a quoted field that goes on past the start is left out", openQuote, 10, false, 1},
    };
    QTemporaryDir dir;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("start.csv"));
        QFile file(path);
        // The cases share one path, and Truncate keeps the tail of a longer earlier file from
        // staying behind a shorter one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        CsvDocument document;
        // Starts as true, so a case that expects false passes only if the call sets it.
        bool complete = true;
        QString error;
        ASSERT_TRUE(ReadCsvStart(path, c.maxRows, document, &complete, &error)) << error.toStdString();
        EXPECT_EQ(document.header, L({"Artist", "Title"}));
        EXPECT_EQ(complete, c.complete);
        if (c.rows >= 0) {
            EXPECT_EQ(document.rows.size(), c.rows);
            continue;
        }
        ASSERT_GT(document.rows.size(), 1000);
        EXPECT_LT(document.rows.size(), count);
        const CsvRow &last = document.rows.last();
        // With n rows the last must be "Artist n". A row cut inside its number, or one dropped
        // earlier, breaks the match.
        EXPECT_EQ(last.fields, QStringList({QStringLiteral("Artist %1").arg(document.rows.size()), QStringLiteral("Title")}));
        EXPECT_EQ(last.line, document.rows.size() + 1);
    }
}
