#pragma once

#include <QString>

// The number at the start of a value text as the user typed it. Leading blanks are skipped and
// the reading stops at the first character that does not belong to the number; no number gives 0.
// Both "." and "," are decimal marks: when both occur, the last one is the decimal mark and the
// other groups thousands ("1.234,50" and "1,234.50" are 1234.5); when one occurs several times it
// groups thousands ("1.234.567"); a single one is the decimal mark ("12,50" is 12.5).
double ParseDecimalText(const QString &text);
