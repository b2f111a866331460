#pragma once

#include "document/ColumnTable.h"
#include "storage/ItemFilter.h"

#include <QString>
#include <QVector>

class CDatabase;
class QIODevice;

// The listed items as an HTML table of chosen columns, for printing and for saving. Values
// are escaped, and characters outside ASCII are written as references, so the file reads the
// same in any browser.

// The page up to the table's opening tag; false, writing nothing, for an empty width text.
bool WriteHtmlHead(QIODevice &file, const QString &widthText, int border);
bool WriteHtmlTail(QIODevice &file);

// The items of the list's scope (order, recycle bin, filter) from the given base query, one row
// each, with the columns' title, field and width. border is the grid lines flag (0 or 1).
// False when there is no database, the query fails or the file cannot be written; the old
// file then stays.
bool WriteHtmlTable(CDatabase *db, const QString &baseQuery, const QVector<ColumnInfo> &columns, int border,
                    const QString &path, const QString &order, bool recycle, const ItemFilter &filter);
// The same over the music item query.
bool WriteHtmlList(CDatabase *db, const QVector<ColumnInfo> &columns, int border, const QString &path,
                   const QString &order, bool recycle, const ItemFilter &filter);
