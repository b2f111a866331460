#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// Writes a table of texts as CSV, as the list's CSV export writes its file: UTF-8 with a byte
// order mark, a header row, CRLF line ends, RFC 4180 quoting. The file is replaced only when the
// whole table was written; otherwise false, with the reason in error, and the old file stays.
bool WriteCsvTable(const QString &path, const QStringList &header, const QVector<QStringList> &rows, QString *error);
