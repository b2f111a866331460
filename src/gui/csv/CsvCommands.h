#pragma once

#include "document/ColumnTable.h"

#include <QVector>

class CCollectionDoc;
class QWidget;

// File › Import › Collection Export (CSV)...: asks for a CSV file, reads its start (a malformed
// start is refused with its line and nothing is imported) and shows the import dialog. True when posts
// were imported, so the panes refresh.
bool RunCsvImportCommand(CCollectionDoc &doc, QWidget *parent);

// Asks for a file and writes the listed items (the list's folder, filter, order and recycle bin)
// with these columns as CSV, with a cancellable progress dialog. A failure is reported; a
// cancelled or failed export leaves the old file (or none).
void SaveListAsCsv(CCollectionDoc &doc, const QVector<ColumnInfo> &columns, QWidget *parent);
