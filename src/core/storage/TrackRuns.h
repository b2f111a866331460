#pragma once

#include <QtGlobal>
#include <vector>

class CDatabase;

// Where each item's tracks lie in the tracks table, read in one pass over the (music_id,
// tracknumber) index. A reader of most items of a large catalog, in an order unrelated to
// storage, then reads each item's tracks as one range of the table instead of looking each
// item up in the index: one index page decrypted per item less.
class CTrackRuns final
{
public:
    // Where one item's tracks are.
    struct Run
    {
        enum Kind {
            None,     // the item has no tracks
            Range,    // its tracks, in track order, are the rows first .. first + count - 1
            Scattered // its tracks are found through the index
        };
        Kind kind = None;
        qint64 first = 0;
        qint32 count = 0;
    };

    // Reads the runs of every item, in the caller's transaction so that they stay true while it
    // reads the tracks. False (and reported) when the index cannot be read.
    bool Load(CDatabase &db);
    Run Find(qint32 musicId) const;

    // Whether loading pays for a reader of this many items: the pass reads every track's index
    // entry, a look-up per item reads about one page.
    static bool PaysFor(CDatabase &db, qint64 items);

private:
    struct Entry
    {
        qint32 musicId;
        qint32 count; // 0: no tracks
        qint64 first; // -1: scattered
    };
    static Run RunOf(const Entry &entry);
    std::vector<Entry> m_entries; // by music_id
    // When the ids are about as many as the items, as they are unless most items were removed:
    // the entries at the index of their id, so that a look-up reads one place instead of
    // searching.
    bool m_bIndexedById = false;
};
