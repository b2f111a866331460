#pragma once

#include "stats/CollectionStats.h"
#include "storage/LookupNames.h"

#include <QByteArray>
#include <QHash>

class CStatement;

// Adds up posts by the key a query gives for each of them (a column of the current row):
// integers by value, texts by their exact bytes. Groups() merges texts as the engine's
// CALYX_NOCASE compares them, so the groups are those a GROUP BY on the key would give.
class CGroupTally
{
public:
    void Add(const CStatement &stmt, int column, qint64 valueCents, qint64 paidCents);
    // The groups with their keys (not yet named), most posts first (see SortGroups). With names,
    // the integers are ids of that lookup list and the key is the name, as the post's join to
    // the list gives it: an id that names no value, or an empty name, is no value.
    QVector<StatGroup> Groups(const CLookupNames::Table *names = nullptr) const;

private:
    QHash<qint64, StatGroup> m_numbers;
    QHash<QByteArray, StatGroup> m_texts;
    StatGroup m_none;
};

// Most posts first; equal counts in key order, with posts without the field last.
void SortGroups(QVector<StatGroup> &groups);
