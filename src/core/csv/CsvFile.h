#pragma once

#include "csv/CsvEncoding.h"
#include "output/XmlExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// A CSV file with a header row, read whole. The separator (comma, semicolon or tab) is found in
// the header line; the encoding is chosen or found as CsvEncoding.h says.
struct CsvRow
{
    int line = 0; // the file's line the row starts on, from 1
    QStringList fields;
};

struct CsvDocument
{
    QStringList header;
    QVector<CsvRow> rows;
    char separator = ',';
};

// RFC 4180: quoted fields, doubled quotes, separators and line breaks inside quotes. A row may
// have fewer fields than the header (the rest are empty), never more. A malformed file (an
// unterminated quote, a row longer than the header, no header) gives false and error names
// the line.
bool ParseCsv(const QByteArray &bytes, CsvDocument &document, QString *error,
              CsvEncoding encoding = CsvEncoding::Automatic);
// The header and at most maxRows rows of bytes that begin a CSV file and end at a line break (the
// whole file when whole), as ParseCsv reads them; a row that may go on past the bytes is left
// out. complete: the rows are all the file's rows. A malformed start gives false as ParseCsv.
bool ParseCsvStart(const QByteArray &bytes, bool whole, qsizetype maxRows, CsvDocument &document, bool *complete,
                   QString *error, CsvEncoding encoding = CsvEncoding::Automatic);
// ParseCsvStart of about the first megabyte of a file, so that a file of any size is previewed
// at once; its encoding is found in those bytes (a reading of the rows checks all of them).
bool ReadCsvStart(const QString &path, qsizetype maxRows, CsvDocument &document, bool *complete, QString *error,
                  CsvEncoding encoding = CsvEncoding::Automatic);
// The same for a file; a file that cannot be read (or a named pipe or device, which would never
// end) gives false with the reason.
bool ReadCsvFile(const QString &path, CsvDocument &document, QString *error,
                 CsvEncoding encoding = CsvEncoding::Automatic);

// Called with each row in turn; false stops the reading (which then returns false).
using CsvRowVisitor = std::function<bool(const CsvRow &row)>;
// The rows of a file as ReadCsvFile reads them, one at a time and without holding the file: its
// bytes are read twice, once to check their encoding and once to parse them. progress is told
// the bytes read of the two readings after each piece; false stops them, with error empty.
bool ReadCsvRows(const QString &path, QStringList *header, const CsvRowVisitor &visit, QString *error,
                 CsvEncoding encoding = CsvEncoding::Automatic, char *separator = nullptr,
                 const ExportProgress &progress = ExportProgress());

// The bytes as text: UTF-8 when utf8, Windows-1252 otherwise.
QString DecodeCsvText(const QByteArray &bytes, bool utf8);

// Appends one field to a line of UTF-8 bytes, quoted (quotes doubled) only when it holds the
// separator, a quote, a line break or blanks at either end.
void AppendCsvField(QByteArray &line, const char *utf8, qsizetype length, char separator = ',');
