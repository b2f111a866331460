#pragma once

#include "storage/MusicItem.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// How the values of other collection programs' files become the values of a post, the same for
// every format.
namespace ImportValues {

// Applies the CSV import's rule of the item's column (`purchaseprice`, `incollection`, ...) to the
// value: the same reading of numbers, prices, dates and yes/no. False when it does not fit.
bool ApplyColumn(MusicItem &item, const char *column, const QString &value);

// A price or value without its currency sign or code ("$11.98", "12,50 EUR"), read by the
// CSV import's rule into the column; false when no number is left.
bool ApplyPrice(MusicItem &item, const char *column, const QString &value);

// A length as m:ss ("4:60" gives "5:00", "1:02:03" gives "62:03", "207" seconds gives "3:27");
// a text that is no length stays as it is.
QString NormalisedLength(const QString &text);

// The program's name of a medium: "Compact Disc" gives "CD"; other names stay.
QString MediaTypeName(const QString &medium);
// The other way, for a file of a program that names it in full.
QString FullMediumName(const QString &typeName);

// A date in one of the forms collection programs write: "yyyy-MM-dd" (with a time or not),
// "d/M/yyyy" (dayFirst) or "M/d/yyyy", or a year alone (1 January). Invalid when none fits.
QDateTime ParseDate(const QString &text, bool dayFirst);
// A year 1 to 9999 at the start of the text ("1986", "1986-05-01"), or 0.
int YearOf(const QString &text);

// A rating on a scale of 1 to scaleTop (a fraction "8 / 10" brings its own) as the grade 0 to
// 10; -1 when the text is no rating (or none is given: empty or 0).
int GradeOf(const QString &rating, int scaleTop);

// Adds a "Title: value" line to the notes, for a value that has no field of its own.
void AddNote(MusicItem &item, const QString &title, const QString &value);

} // namespace ImportValues
