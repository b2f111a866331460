#pragma once

#include "storage/ItemColumns.h"
#include "storage/TrackItem.h"

#include <QVector>

class CDatabase;
class CStatement;

// Reads rows of the track query into tracks: the one mapping between that query and TrackItem.
// The result columns are looked up once per reader, not once per field and row.
class CTrackRowReader final
{
public:
    explicit CTrackRowReader(CDatabase &db);

    // Appends the item's tracks in track-number order; false (and reported) when the query fails.
    bool AppendTracks(qint32 musicId, CTrackArray &tracks);

    // The current row of any statement over the track query.
    static void ReadRow(const CStatement &stmt, TrackItem &track);

    struct Columns
    {
        QVector<int> index;     // one per field; -1 when the statement lacks it
        QVector<FieldKind> kind; // how each text renders
    };

private:
    static Columns Resolve(const CStatement &stmt);
    static void Read(const CStatement &stmt, const Columns &columns, TrackItem &track);

    CDatabase &m_db;
    QString m_strSql;
    Columns m_columns; // resolved on the first row
};
