#pragma once

#include "storage/ItemColumns.h"
#include "storage/TrackItem.h"

#include <QVector>
#include <functional>

class CDatabase;
class CStatement;

// Reads rows of the track query into tracks: the one mapping between that query and TrackItem.
// The result columns are looked up once per reader, not once per field and row, so an export
// that reads the tracks of a whole list item after item keeps one reader.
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

    // One row of the track query, read field by field as TrackItem would hold it, without
    // making a TrackItem: valid only while the visitor that receives it runs.
    class Row final
    {
    public:
        Row(const CStatement &stmt, const Columns &columns) : m_stmt(stmt), m_columns(columns) {}
        qint32 Number(qint32 TrackItem::*member) const;
        QString Text(QString TrackItem::*member) const;
        // The engine's UTF-8 bytes of a text that is shown as stored (an empty one for NULL);
        // false when the field renders otherwise, and Text() gives it.
        bool StoredUtf8(QString TrackItem::*member, const char **text, int *length) const;

    private:
        friend class CTrackRowReader;
        const CStatement &m_stmt;
        const Columns &m_columns;
    };
    // Hands the item's tracks, in track-number order, to visit one row at a time; stops at the
    // first false from visit. False when visit or the query fails.
    bool ForEachTrack(qint32 musicId, const std::function<bool(const Row &)> &visit);

private:
    static Columns Resolve(const CStatement &stmt);
    static void Read(const CStatement &stmt, const Columns &columns, TrackItem &track);

    CDatabase &m_db;
    QString m_strSql;
    Columns m_columns; // resolved on the first row
};
