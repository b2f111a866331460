#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QtGlobal>
#include <atomic>
#include <memory>
#include <vector>

class CDatabase;

// What the quick filter searches, for every post of a catalog (in the recycle bin or not): artist,
// title, label, label number, barcode and each track's title and artist, folded by
// Collation::SearchFold into one text per post. Built once, then only read, so filters on other
// threads may share it.
class CQuickFilterIndex
{
public:
    // Reads every post and track; null (and error set) when the catalog cannot be read.
    static std::shared_ptr<const CQuickFilterIndex> Build(CDatabase &db, QString *error);

    // The folded words of what the user typed, split at blanks.
    static std::vector<QByteArray> Words(const QString &typed);

    // The index of each post's text (−1 for a post the index does not know).
    std::vector<int> SlotsOf(const std::vector<qint32> &ids) const;
    // Whether every word occurs in the text of the post at slot; a post it does not know matches
    // nothing.
    bool Matches(int slot, const std::vector<QByteArray> &words) const;
    int Count() const { return int(m_ends.size()); }

private:
    QByteArray m_text;            // every post's text, one after another
    std::vector<quint32> m_ends;  // where each post's text ends
    QHash<qint32, int> m_slotOfId;
};

// The positions in slots whose post has every word, in order. Stops early, returning false, once
// cancelled is set: a newer filter is waiting.
bool FilterSlots(const CQuickFilterIndex &index, const std::vector<int> &slots, const std::vector<QByteArray> &words,
                 std::vector<int> &matching, const std::atomic<bool> &cancelled);
