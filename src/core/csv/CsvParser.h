#pragma once

#include "csv/CsvFile.h"

#include <QByteArrayView>
#include <csv.h>

// The separator that occurs most often (outside quotes) in the header line; comma on a tie.
char DetectSeparator(const QByteArray &bytes);

// libcsv fed whole lines, so that every row and every error knows its line. The first row is the
// header; each later row that is not all empty goes to the visitor.
class CCsvParser final
{
public:
    // utf8: how the fields' bytes are read (UTF-8, else Windows-1252).
    CCsvParser(QStringList *header, const CsvRowVisitor &visit, bool utf8);
    ~CCsvParser();
    CCsvParser(const CCsvParser &) = delete;
    CCsvParser &operator=(const CCsvParser &) = delete;

    void SetSeparator(char separator);
    // False (error set) when the lines are malformed; false with error untouched when the
    // visitor stopped.
    bool Feed(QByteArrayView bytes, QString *error);
    // The end of the file: false (error set) when a quote is left open or there is no header.
    bool Finish(QString *error);

    // What libcsv's callbacks fill while the bytes are fed one line at a time.
    struct State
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

private:
    bool Checked(QString *error) const;

    csv_parser m_parser;
    bool m_ready = false;
    State m_state;
};
