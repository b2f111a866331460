#pragma once

#include <QString>

// SQL text is built only from the program's own identifiers; this guards that promise where
// a table or column name arrives as an argument.
inline bool IsSqlIdentifier(const QString &name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        if (!(c.isLower() && c.unicode() < 0x80) && c != QLatin1Char('_') && c != QLatin1Char('.')
            && !(c.isDigit() && c.unicode() < 0x80))
            return false;
    }
    return true;
}
