#pragma once

#include <QString>
#include <QVariant>
#include <QVector>
#include <QtGlobal>

class CDatabase;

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
