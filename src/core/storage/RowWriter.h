#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <QtGlobal>

class CDatabase;
class CTransaction;

// One column of a row being written, and its bound value.
struct ColumnValue
{
    const char *column;
    QVariant value;
};

// Adds a row (id -1) or rewrites the row with this id. Gives the row's id, or -1 when the engine
// refuses or no row has the id. The engine's message is reported in the one error format.
qint32 WriteRow(CDatabase *db, const char *table, const char *idColumn, qint32 id,
                const QVector<ColumnValue> &values);

// A write's transaction has started; false, reported in the one error format, when it cannot
// (another program holds the catalog locked, or the file is read only).
bool BeginWrite(const CTransaction &transaction, CDatabase &db);
// Commits a write's transaction; false, reported, when the engine refuses.
bool CommitWrite(CTransaction &transaction, CDatabase &db);
