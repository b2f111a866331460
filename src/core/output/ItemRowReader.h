#pragma once

#include "storage/ItemColumns.h"
#include "storage/MusicItem.h"

#include <QVector>

class CStatement;

// Reads rows of the item query into items while a statement streams through a whole list.
// The result columns are looked up once per statement, not once per field and row, and each
// field is read as LoadItem reads it: texts as the list renders them (value and purchase price
// with two decimals), integers -1 when null, dates the zero date when null.
class CItemRowReader final
{
public:
    explicit CItemRowReader(const CStatement &stmt);

    // False when the statement lacks a column of the item query.
    bool IsValid() const { return m_bValid; }
    qint32 ReadId(const CStatement &stmt) const;
    void ReadItem(const CStatement &stmt, MusicItem &item) const;

private:
    QVector<int> m_columns; // one index per field, in the order ReadItem reads them
    QVector<FieldKind> m_kinds; // the declared kind of each of those columns
    int m_nIdColumn = -1;
    bool m_bValid = false;
};
