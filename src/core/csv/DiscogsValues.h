#pragma once

#include "storage/MusicItem.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// The Discogs collection export: its header, which rule reads each of its columns, and the
// cleaning of its values.

// Catalog#, Artist, Title, Label, Format, Rating, Released, release_id, CollectionFolder,
// Date Added, Collection Media Condition, Collection Sleeve Condition, Collection Notes.
const QStringList &DiscogsHeader();
// The id of the rule that reads column index of the export; empty for a column left out.
QString DiscogsRuleOfColumn(int index);

struct DiscogsRule
{
    const char *id;
    const char *title;
    std::function<bool(MusicItem &, const QString &)> apply;
};
const QVector<DiscogsRule> &DiscogsRules();

// A name without the disambiguation number (" (2)") and the name-variation mark ("*") that
// Discogs adds, for each name of a list such as "Artist (2), Other*".
QString CleanDiscogsName(const QString &name);
// The first entry of a format text without its count: "2xCD, Comp" gives "CD".
QString DiscogsMediaType(const QString &format);
