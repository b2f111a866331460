#pragma once

#include "storage/MusicItem.h"
#include "storage/TrackItem.h"

#include <QString>
#include <QStringList>

// An item as field=value words: the MusicItem fields under their result-column names
// (artist_name=ABBA year=1992 ...), tracks as track=NN|title|length, and deleted=1 for an item
// that goes straight to the recycle bin. Shared by "add" and "import-demo".
struct ParsedItem
{
    MusicItem item;
    CTrackArray tracks;
    bool deleted = false;
};

// False with a message for an unknown field, a value that does not fit its field, or an item
// without an artist or a title (as the item dialog refuses it).
bool ParseItemFields(const QStringList &words, ParsedItem &parsed, QString *error);

// Empty when the item may be stored; otherwise why not (no artist, no title).
QString WhyNotStorable(const MusicItem &item);

// The fields of a loaded item as field=value lines, in load order.
QStringList ItemFieldLines(const MusicItem &item);

// Splits a line into words at blanks; double quotes group a word and \" is a quote inside one.
QStringList SplitWords(const QString &line);
