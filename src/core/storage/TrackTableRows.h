#pragma once

#include "storage/Lookups.h"
#include "storage/TrackItem.h"

#include <QString>
#include <QVector>
#include <functional>

class CDatabase;
class CStatement;
class CTrackRuns;

// The tracks of one item from the tracks table alone, every lookup as its stored id: for a
// reader of many items that takes the names from memory (CLookupNames) instead of making the
// engine join twelve tables for every track.
class CTrackTableRows final
{
public:
    // A track field and the column it is in: a text (text set), a number (number set) or a
    // lookup's id (lookup and text, the member that holds its name, set).
    struct Field
    {
        const char *column;
        QString TrackItem::*text;
        qint32 TrackItem::*number;
        const LookupTable *lookup;
    };
    // In the order of the statement's result columns.
    static const QVector<Field> &Fields();

    // With runs (loaded in the same transaction, kept by the caller), an item's tracks are read
    // as the range of rows the runs give, the index only for an item whose tracks are scattered.
    explicit CTrackTableRows(CDatabase &db, const CTrackRuns *runs = nullptr);
    // Hands the item's tracks, in the track list's order (ascending track number), to visit,
    // one row at a time; stops at the first false from visit. False (and reported) when the
    // query fails, false when visit does.
    bool ForEachTrack(qint32 musicId, const std::function<bool(const CStatement &)> &visit);

private:
    CDatabase &m_db;
    const CTrackRuns *m_pRuns;
    QString m_strSql;
    QString m_strRangeSql;
};
