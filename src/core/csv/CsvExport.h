#pragma once

#include "document/ColumnTable.h"
#include "output/XmlExport.h"
#include "storage/ItemFilter.h"

#include <QVector>

class CDatabase;

// Writes the items of the list's scope (order, recycle bin, filter) as CSV: UTF-8 with a byte
// order mark, a header row of the columns' titles, one row per item, CRLF line ends, fields
// quoted as RFC 4180 asks. Numbers as integers, values with two decimals, dates as stored
// ("yyyy-MM-dd HH:mm:ss"), yes/no as "Yes"/"No", so that the file imports back as it was. The
// file is replaced only when the whole export succeeded; a failed or cancelled export leaves the
// old file (or none) and returns false.
bool ExportCsv(CDatabase *db, const QVector<ColumnInfo> &columns, const ItemFilter &filter, const QString &order,
               bool recycle, const QString &path, const ExportProgress &progress = ExportProgress());
