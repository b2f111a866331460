/*
 * Joins the folded text of all posts into one byte buffer and finds posts by plain byte search.
 * Build gives each post a slot, counted up from 0, and m_ends cuts the buffer into one range per
 * slot. A caller turns its ids into slots with SlotsOf and the typed text into words with Words,
 * then hands both to FilterSlots, which asks Matches row by row. Texts and words go through the
 * same fold, so their bytes can be compared directly.
 */
#include "search/QuickFilterIndex.h"

#include "storage/Collation.h"
#include "storage/Database.h"
#include "storage/ReadTransaction.h"

#include <QRegularExpression>
#include <QStringList>
#include <cstring>

namespace {

// Between two fields, so that no word is found across the end of one and the start of the next.
constexpr char kFieldEnd = '\n';

// Build reads the columns by position: 0 is the id, 1 to 5 are the searched fields. The left joins
// keep posts that have no artist or label.
const char kItemsSql[] =
    "SELECT music.music_id, music_artists.artist_name, music.title, music_labels.label_name, music.labelnumber, "
    "music.barcode FROM (music LEFT JOIN music_artists ON music.artist_id = music_artists.artist_id) "
    "LEFT JOIN music_labels ON music.label_id = music_labels.label_id";
const char kTracksSql[] =
    "SELECT tracks.music_id, tracks.title, music_artists.artist_name FROM tracks "
    "LEFT JOIN music_artists ON tracks.artist_id = music_artists.artist_id";

// A null or empty column adds nothing, not even the separator.
void AppendField(QByteArray &text, const CStatement &stmt, int column)
{
    int length = 0;
    const char *utf8 = stmt.ColumnUtf8(column, &length);
    if (!utf8 || length == 0)
        return;
    text.append(Collation::SearchFold(QString::fromUtf8(utf8, length)));
    text.append(kFieldEnd);
}

// A word of no bytes would be found in every text, which is why Words drops such words.
bool ContainsBytes(const char *text, size_t length, const QByteArray &word)
{
    return memmem(text, length, word.constData(), size_t(word.size())) != nullptr;
}

} // namespace

std::shared_ptr<const CQuickFilterIndex> CQuickFilterIndex::Build(CDatabase &db, QString *error)
{
    auto index = std::make_shared<CQuickFilterIndex>();
    // Track rows may come in any order, so each post's text grows on its own until all are read.
    std::vector<QByteArray> texts;
    // One snapshot, so no post is read half before and half after another program's save.
    const CReadTransaction snapshot(db);
    CStatement items = db.Prepare(QLatin1String(kItemsSql));
    while (items.IsValid() && items.Next()) {
        index->m_slotOfId.insert(qint32(items.ColumnInt(0)), int(texts.size()));
        QByteArray text;
        for (int column = 1; column <= 5; ++column)
            AppendField(text, items, column);
        texts.push_back(text);
    }
    // The loop also ends when a read fails, so a catalog read in part has to be told from a
    // complete one here.
    if (!items.IsValid() || items.Failed()) {
        *error = db.ErrorText();
        return nullptr;
    }
    CStatement tracks = db.Prepare(QLatin1String(kTracksSql));
    while (tracks.IsValid() && tracks.Next()) {
        // A track whose post the first query did not return is passed over.
        const int slot = index->m_slotOfId.value(qint32(tracks.ColumnInt(0)), -1);
        if (slot < 0)
            continue;
        AppendField(texts[size_t(slot)], tracks, 1);
        AppendField(texts[size_t(slot)], tracks, 2);
    }
    if (!tracks.IsValid() || tracks.Failed()) {
        *error = db.ErrorText();
        return nullptr;
    }
    size_t total = 0;
    for (const QByteArray &text : texts)
        total += size_t(text.size());
    index->m_text.reserve(qsizetype(total));
    index->m_ends.reserve(texts.size());
    for (QByteArray &text : texts) {
        index->m_text.append(text);
        // Texts of 5, 0 and 7 bytes give the ends 5, 5 and 12. An empty text needs its entry too,
        // or later slots would point at the wrong post.
        index->m_ends.push_back(quint32(index->m_text.size()));
        text = QByteArray();
    }
    return index;
}

std::vector<QByteArray> CQuickFilterIndex::Words(const QString &typed)
{
    std::vector<QByteArray> words;
    for (const QString &word : typed.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const QByteArray folded = Collation::SearchFold(word);
        if (!folded.isEmpty())
            words.push_back(folded);
    }
    return words;
}

// Keeps the length and order of ids, unknown ones included, so a position in the result is still
// the caller's row.
std::vector<int> CQuickFilterIndex::SlotsOf(const std::vector<qint32> &ids) const
{
    std::vector<int> slots;
    slots.reserve(ids.size());
    for (const qint32 id : ids)
        slots.push_back(m_slotOfId.value(id, -1));
    return slots;
}

// The words may occur in different fields, in any order and inside longer words. An empty list
// matches every known post.
bool CQuickFilterIndex::Matches(int slot, const std::vector<QByteArray> &words) const
{
    if (slot < 0 || size_t(slot) >= m_ends.size())
        return false;
    const quint32 start = slot == 0 ? 0 : m_ends[size_t(slot) - 1];
    const char *text = m_text.constData() + start;
    const size_t length = m_ends[size_t(slot)] - start;
    for (const QByteArray &word : words) {
        if (!ContainsBytes(text, length, word))
            return false;
    }
    return true;
}

// The result holds row numbers, not slots: slots {4, -1, 7} give {0, 2} when posts 4 and 7 match.
// After false it holds only the rows found so far.
bool FilterSlots(const CQuickFilterIndex &index, const std::vector<int> &slots, const std::vector<QByteArray> &words,
                 std::vector<int> &matching, const std::atomic<bool> &cancelled)
{
    matching.clear();
    for (size_t row = 0; row < slots.size(); ++row) {
        // Looks at the flag at rows 0, 1024, 2048 and so on, to keep the check cheap. Relaxed
        // order is enough, since no other data is read on the strength of the flag.
        if ((row & 1023) == 0 && cancelled.load(std::memory_order_relaxed))
            return false;
        if (index.Matches(slots[row], words))
            matching.push_back(int(row));
    }
    return true;
}
