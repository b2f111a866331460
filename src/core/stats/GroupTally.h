#pragma once

#include "stats/CollectionStats.h"

#include <QByteArray>
#include <QHash>

class CStatement;

// Adds up posts by the key a query computes for each of them (a column of the current row):
// integers by value, texts by their exact bytes, which Groups() then merges as the engine's
// CALYX_NOCASE compares them, so the groups are those a GROUP BY on the key would give.
class CGroupTally
{
public:
    void Add(const CStatement &stmt, int column, qint64 valueCents, qint64 paidCents);
    // The groups with their keys (not yet named), most posts first (see SortGroups).
    QVector<StatGroup> Groups() const;

private:
    QHash<qint64, StatGroup> m_numbers;
    QHash<QByteArray, StatGroup> m_texts;
    StatGroup m_none;
};

// Most posts first; equal counts in key order, with posts without the field last.
void SortGroups(QVector<StatGroup> &groups);
