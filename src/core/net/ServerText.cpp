/*
 * Shortens a string, then replaces its control characters, so the loop visits at most 200
 * characters.
 */
#include "ServerText.h"

namespace {

constexpr qsizetype kMaxChars = 200;

} // namespace

QString ServerText(const QString &text)
{
    QString shown = text.size() > kMaxChars ? text.left(kMaxChars - 3) + QLatin1String("...") : text;
    for (QChar &c : shown) {
        if (c.category() == QChar::Other_Control)
            c = QChar::ReplacementCharacter;
    }
    return shown;
}
