#pragma once

#include "storage/MusicItem.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// How the value of one CSV column goes into an item. The plain rules fill one field each and
// carry the field's name as their id (`artist_name`); the rules of the Discogs collection export
// clean its values first ("discogs:artist", ...).
struct ImportRule
{
    QString id;
    QString title; // as the mapping shows it
    // Puts the value into the item; false when it does not fit the field (a year "abc").
    std::function<bool(MusicItem &item, const QString &value)> apply;
};

// Every rule, plain ones first in the order of the item's fields.
const QVector<ImportRule> &ImportRules();
// The index of the rule with this id, or -1.
int FindImportRule(const QString &id);

// The header of the Discogs collection export, or the first titles of it (later columns may
// be left out).
bool IsDiscogsHeader(const QStringList &header);

// The rule index for each column of the header, -1 for a column that is ignored: the Discogs
// export's own mapping, otherwise the plain field whose column title or field name equals the
// header title (ignoring case).
QVector<int> DefaultMapping(const QStringList &header);
