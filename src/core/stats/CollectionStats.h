#pragma once

#include "storage/ItemFilter.h"
#include "storage/ItemGroups.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVector>

class CDatabase;

// Which posts the figures count: those the item list shows for this filter, in the recycle bin
// or outside it.
struct StatScope
{
    ItemFilter filter;
    bool recycle = false;
};

// One group of posts. Money is counted in cents (each post's amount rounded to cents, as the
// list shows it), so totals are exact.
struct StatGroup
{
    QVariant key; // the group's key (storage/ItemGroups.h); null for posts without the field
    QString name; // as the user reads it: "Rock", "1970s", "(none)"
    qint64 posts = 0;
    qint64 valueCents = 0;
    qint64 paidCents = 0;
    bool others = false; // a chart's "Others": the groups it does not show one by one

    // Adds another group's posts and amounts to this one.
    void Add(const StatGroup &part)
    {
        posts += part.posts;
        valueCents += part.valueCents;
        paidCents += part.paidCents;
    }
};

struct StatTotals
{
    qint64 posts = 0;
    qint64 tracks = 0;
    // The posts' lengths; a post whose length is blank counts its tracks' lengths. Lengths that
    // are not a time ("m:ss", "h:mm:ss") count nothing.
    qint64 playingSeconds = 0;
    qint64 valueCents = 0;
    qint64 paidCents = 0;
    qint64 onLoan = 0; // lent to someone
    qint64 notInCollection = 0;
};

struct StatFigures
{
    StatTotals totals;
    QHash<int, QVector<StatGroup>> groups; // by GroupDimension
};

namespace CollectionStats {

// The groups of the dimension in the scope, most posts first (equal counts by name, "(none)"
// last). False when the engine failed; the failure was reported.
bool GroupPosts(CDatabase *db, const StatScope &scope, GroupDimension dimension, QVector<StatGroup> &groups);
bool Totals(CDatabase *db, const StatScope &scope, StatTotals &totals);
// The totals and the groups of every dimension asked for, all read from one state of the catalog.
bool Figures(CDatabase *db, const StatScope &scope, const QVector<GroupDimension> &dimensions, StatFigures &figures);

// The totals as the user reads them, in order: ("Posts", "12"), ("Playing time", "1:02:03"),
// ("Total value", "1234.50"), ...
QVector<QPair<QString, QString>> TotalLines(const StatTotals &totals);
// Two decimals: 1234.50, -0.05.
QString MoneyText(qint64 cents);

} // namespace CollectionStats
