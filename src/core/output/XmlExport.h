#pragma once

#include "storage/ItemFilter.h"

#include <QString>
#include <QVector>
#include <functional>

class CDatabase;

// Told how far an export has come; returning false cancels it. total is -1 when unknown.
using ExportProgress = std::function<bool(qint64 done, qint64 total)>;

// Writes the items of the list's scope (order, recycle bin, filter) as XML: a CDS root with one
// CD per item in the list's order, with a text/xsl processing instruction when stylesheetHref
// is given. Items and their tracks stream from the catalog to the file, so memory does not
// grow with the catalog. The file is replaced only when the whole export succeeded; a failed
// or cancelled export leaves the old file (or none) and returns false.
bool ExportXml(CDatabase *db, const ItemFilter &filter, const QString &order, bool recycle, const QString &path,
               const QString &stylesheetHref = QString(), const ExportProgress &progress = ExportProgress());

// The ids of the listed items (the list's scope) in the list's order; false (reported) when the
// catalog cannot be read. Only the order's and the filter's columns are sorted, so a whole
// catalog's rows never sit in the engine's sorter at once.
bool ListedItemIds(CDatabase &db, const ItemFilter &filter, const QString &order, bool recycle, QVector<qint32> &ids);
