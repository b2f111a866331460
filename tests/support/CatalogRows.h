#pragma once

#include <QByteArray>

class CDatabase;

namespace TestSupport {

// Saves count items of tracksPerItem tracks each, in one transaction; false when one fails.
bool AddItems(CDatabase &db, int count, int tracksPerItem);

// A digest of every row of every table, in rowid order: equal digests, equal catalogs. Empty
// when a table cannot be read.
QByteArray RowsDigest(CDatabase &db);

} // namespace TestSupport
