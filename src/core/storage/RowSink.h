#pragma once

#include <QString>
#include <QtGlobal>

// Receives the rows of a list fill: the row's id and its rendered cells, in the order of the
// requested result columns. The cells array is reused for the next row: copy what you keep.
class IRowSink
{
public:
    virtual ~IRowSink() = default;
    // Before the first row (also for an empty result).
    virtual void BeginRows(int /*columnCount*/) {}
    virtual void AddRow(qint32 id, const QString *cells, int count) = 0;
    // After the last row.
    virtual void EndRows() {}
};
