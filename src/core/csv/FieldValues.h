#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <limits>

// Values of an item's number and date fields as CSV files write them, and back.

inline constexpr qint32 kNoNumber = std::numeric_limits<qint32>::min();

// The number for a field of kind Long: "Yes"/"No" (also true/false, 1/0) for `incollection`,
// a recording code ("N/A", "AAD", ... or 0 to 4) for `ad`, a grade 0 to 10, else an integer.
// kNoNumber when the text does not fit.
qint32 ParseFieldNumber(const QString &column, const QString &text);

// "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss" or "yyyy-MM-dd"; invalid for anything else.
// The day and time as written, in UTC: a local one would read the system's time zone for each
// value and move a time that falls in a daylight-saving gap.
QDateTime ParseFieldDate(const QString &text);
