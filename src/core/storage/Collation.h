#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

struct sqlite3;

// Case-insensitive text comparison for every letter ("Björk" equals "BJÖRK"), with a fast path
// for ASCII. Letters with diacritics sort with their base letter ("Ärzte" between "Arm" and
// "Asia"), yet stay different names. The engine's own NOCASE and LIKE fold ASCII letters only.
namespace Collation {

// Registers the collation CALYX_NOCASE and the function calyx_contains(text, part) on a
// connection; false when the engine refuses.
bool Register(sqlite3 *handle);

// <0, 0, >0 like strcmp, on UTF-8 bytes.
int CompareUtf8(const char *a, int lengthA, const char *b, int lengthB);
// The same order for texts in memory (lists sorted outside the engine).
int Compare(const QString &a, const QString &b);
// Sorts the names in that order, each name converted once (a list of many thousand names).
void Sort(QStringList &names);
// The text as the quick filter compares it, as UTF-8: every letter case-folded and reduced to the
// letter it is written on ("Björk" and "BJORK" fold alike), combining marks left out.
QByteArray SearchFold(const QString &text);
// Whether part occurs in text, ignoring case.
bool ContainsUtf8(const char *text, int lengthText, const char *part, int lengthPart);

} // namespace Collation
