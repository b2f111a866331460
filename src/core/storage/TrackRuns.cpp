/*
 * Folds the tracks table's index into one entry per item, then tells for an item whether its rows
 * form one unbroken range of track ids. Load fills the entries and leaves them either sorted by id
 * or placed at their id; m_bIndexedById tells Find which, so the two must change together.
 */
#include "storage/TrackRuns.h"

#include "storage/DatabaseEx.h"

#include <algorithm>

bool CTrackRuns::Load(CDatabase &db)
{
    m_entries.clear();
    m_bIndexedById = false;
    // The index's own order (track_id breaks ties, as the index does), so the engine walks the
    // index alone and sorts nothing.
    CStatement stmt = db.Prepare(QStringLiteral(
        "SELECT music_id, track_id FROM tracks ORDER BY music_id ASC, tracknumber ASC, track_id ASC"));
    if (!stmt.IsValid()) {
        CALYX_REPORT_DAO_ERROR(db.ErrorText());
        return false;
    }
    while (stmt.Next()) {
        const qint64 musicId = stmt.ColumnInt(0);
        const qint64 trackId = stmt.ColumnInt(1);
        if (m_entries.empty() || m_entries.back().musicId != musicId) {
            m_entries.push_back(Entry{qint32(musicId), 1, trackId});
            continue;
        }
        Entry &entry = m_entries.back();
        // Ids 7, 8, 9 give first 7 and count 3; after 7 a 9 breaks the run, and first then stays
        // -1 whatever follows.
        if (entry.first >= 0 && trackId == entry.first + entry.count)
            ++entry.count;
        else
            entry.first = -1;
    }
    if (stmt.Failed()) {
        m_entries.clear();
        CALYX_REPORT_DAO_ERROR(stmt.ErrorText());
        return false;
    }
    constexpr qint64 kSpare = 1024;
    // The entries are sorted, so the last has the largest id. With 1000 entries, ids up to 5023
    // qualify, which bounds the memory spent on gaps.
    const qint64 largest = m_entries.empty() ? -1 : m_entries.back().musicId;
    m_bIndexedById = !m_entries.empty() && m_entries.front().musicId >= 0
        && largest < 4 * qint64(m_entries.size()) + kSpare;
    if (m_bIndexedById) {
        std::vector<Entry> byId(size_t(largest + 1), Entry{0, 0, 0});
        for (const Entry &entry : m_entries)
            byId[size_t(entry.musicId)] = entry;
        m_entries.swap(byId);
    }
    return true;
}

CTrackRuns::Run CTrackRuns::RunOf(const Entry &entry)
{
    // Tested before first, because the filler for an unused id has first 0 and would pass for a
    // range.
    if (entry.count == 0)
        return Run();
    if (entry.first < 0)
        return Run{Run::Scattered, 0, 0};
    return Run{Run::Range, entry.first, entry.count};
}

CTrackRuns::Run CTrackRuns::Find(qint32 musicId) const
{
    // A negative id turns into a huge unsigned number, so one comparison rejects both ends.
    if (m_bIndexedById)
        return quint64(musicId) < quint64(m_entries.size()) ? RunOf(m_entries[size_t(musicId)]) : Run();
    const auto found = std::lower_bound(m_entries.cbegin(), m_entries.cend(), musicId,
                                        [](const Entry &entry, qint32 id) { return entry.musicId < id; });
    return found == m_entries.cend() || found->musicId != musicId ? Run() : RunOf(*found);
}

bool CTrackRuns::PaysFor(CDatabase &db, qint64 items)
{
    // The largest id bounds the tracks the pass reads, at the cost of one look-up.
    CStatement stmt = db.Prepare(QStringLiteral("SELECT max(track_id) FROM tracks"));
    if (!stmt.IsValid() || !stmt.Next())
        return false;
    constexpr qint64 kEntriesPerLookUp = 32;
    return items * kEntriesPerLookUp >= stmt.ColumnInt(0);
}
