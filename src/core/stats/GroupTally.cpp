/*
 * Tallies posts row by row and turns the tallies into sorted groups. Add files each row under no
 * value, an integer or a text, by what the column holds. Groups works on copies and leaves the
 * tallies as they are; given a table it resolves integers to names, then it merges spellings that
 * collate as equal and sorts the result.
 */
#include "stats/GroupTally.h"

#include "storage/Collation.h"
#include "storage/Database.h"

#include <algorithm>

namespace {

void Count(StatGroup &group, qint64 valueCents, qint64 paidCents)
{
    ++group.posts;
    group.valueCents += valueCents;
    group.paidCents += paidCents;
}

int CompareBytes(const QByteArray &a, const QByteArray &b)
{
    return Collation::CompareUtf8(a.constData(), int(a.size()), b.constData(), int(b.size()));
}

bool Before(const StatGroup &a, const StatGroup &b)
{
    if (a.posts != b.posts)
        return a.posts > b.posts;
    if (a.key.isNull() || b.key.isNull())
        return b.key.isNull() && !a.key.isNull();
    // Only the first key's type is looked at, so the keys of one list are expected to be all texts
    // or all integers.
    if (a.key.typeId() == QMetaType::QString)
        return Collation::Compare(a.key.toString(), b.key.toString()) < 0;
    return a.key.toLongLong() < b.key.toLongLong();
}

} // namespace

void CGroupTally::Add(const CStatement &stmt, int column, qint64 valueCents, qint64 paidCents)
{
    if (stmt.ColumnIsNull(column)) {
        Count(m_none, valueCents, paidCents);
    } else if (stmt.ColumnIsInteger(column)) {
        Count(m_numbers[stmt.ColumnInt(column)], valueCents, paidCents);
    } else {
        int length = 0;
        const char *text = stmt.ColumnUtf8(column, &length);
        // Looked up without a copy; copied once, when the text is new.
        const auto found = m_texts.find(QByteArray::fromRawData(text, length));
        // fromRawData only points at the statement's text, so a key that stays in the map has to
        // be a real copy that outlives the row.
        Count(found != m_texts.end() ? *found : m_texts[QByteArray(text, length)], valueCents, paidCents);
    }
}

QVector<StatGroup> CGroupTally::Groups(const CLookupNames::Table *names) const
{
    QVector<StatGroup> groups;
    QHash<QByteArray, StatGroup> texts = m_texts;
    StatGroup none = m_none;
    for (auto it = m_numbers.cbegin(); it != m_numbers.cend(); ++it) {
        StatGroup group = it.value();
        if (!names) {
            group.key = it.key();
            groups << group;
            continue;
        }
        // Two ids with the same name add up in one group, as do an id and a stored text with the
        // same bytes.
        const QByteArray &name = names->Name(it.key());
        (name.isEmpty() ? none : texts[name]).Add(group);
    }
    // Texts that differ only in case are one group, named as most of its posts spell it.
    QVector<QByteArray> spellings = texts.keys().toVector();
    std::sort(spellings.begin(), spellings.end(),
              [](const QByteArray &a, const QByteArray &b) { return CompareBytes(a, b) < 0; });
    for (qsizetype i = 0; i < spellings.size();) {
        StatGroup group;
        const QByteArray &first = spellings.at(i);
        QByteArray spelling;
        // Starts below any count, so the first spelling of a run is taken at once. "Rock" with 3
        // posts and "rock" with 5 give one group of 8 posts keyed "rock".
        qint64 spellingPosts = -1;
        // The sort put equal spellings side by side; this loop takes one run of them and leaves i
        // at the start of the next.
        for (; i < spellings.size() && CompareBytes(spellings.at(i), first) == 0; ++i) {
            const StatGroup &part = texts.value(spellings.at(i));
            if (part.posts > spellingPosts) {
                spelling = spellings.at(i);
                spellingPosts = part.posts;
            }
            group.Add(part);
        }
        group.key = QString::fromUtf8(spelling);
        groups << group;
    }
    if (none.posts > 0)
        groups << none;
    SortGroups(groups);
    return groups;
}

void SortGroups(QVector<StatGroup> &groups)
{
    std::sort(groups.begin(), groups.end(), Before);
}
