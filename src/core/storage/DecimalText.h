#pragma once

#include <QString>

// The number at the start of a value text as the user typed it. Leading blanks are skipped and
// the reading stops at the first character that does not belong to the number; no number gives 0.
// Both "." and "," are decimal marks: when both occur, the last one is the decimal mark and the
// other groups thousands ("1.234,50" and "1,234.50" are 1234.5); when one occurs several times it
// groups thousands ("1.234.567"); a single one is the decimal mark ("12,50" is 12.5).
double ParseDecimalText(const QString &text);

// A value text read whole and strictly, for input that must not be misread: the whole text is one
// number, in any of the common forms (sign, "." or "," as decimal mark, thousands grouped by the
// other mark, blanks or apostrophes); anything else (a currency sign, letters, "12.3.4") is
// unreadable. A lone mark followed by exactly three digits ("1,234", "12.500") is ambiguous: it
// may group thousands or mark decimals.
struct DecimalReading
{
    enum Kind { Empty, Number, Ambiguous, Unreadable };
    Kind kind = Empty;
    // Number: the plain form ("1234.5": "." decimal mark, no grouping), which ParseDecimalText
    // reads back exactly. Ambiguous: the reading with the mark grouping thousands ("1234").
    QString number;
    // Ambiguous: the reading with the mark as decimal mark ("1.234"), and the mark itself.
    QString decimalForm;
    QChar mark;
};
DecimalReading ReadDecimalText(const QString &text);
// An ambiguous reading decided by a locale's group separator; the plain form of the other kinds.
QString ResolveDecimalReading(const DecimalReading &reading, QChar groupSeparator);
