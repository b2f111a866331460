#pragma once

#include "storage/ItemColumns.h"
#include "storage/TrackItem.h"

#include <QVector>

class CDatabase;
class CStatement;

// Reads the tracks of one item after another for an export that streams a whole list: the
// track query is prepared once and its result columns are looked up once, and each field is
// read as ReadTrack reads it.
class CTrackRowReader final
{
public:
    explicit CTrackRowReader(CDatabase &db);

    // Replaces tracks with the item's tracks in track-number order; false when the query fails.
    bool GetTracks(qint32 musicId, CTrackArray &tracks);

private:
    void ReadTrack(const CStatement &stmt, TrackItem &track) const;

    CDatabase &m_db;
    QString m_strSql;
    QVector<int> m_columns; // resolved on the first row
    QVector<FieldKind> m_kinds;
};
