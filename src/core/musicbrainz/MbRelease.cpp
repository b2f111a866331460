/*
 * Joins the distinct non-empty formats in order of first appearance, so CD, DVD, CD gives "CD +
 * DVD".
 */
#include "MbRelease.h"

QString CMbRelease::Formats() const
{
    QStringList formats;
    for (const CMbMedium &medium : media) {
        if (!medium.format.isEmpty() && !formats.contains(medium.format))
            formats.append(medium.format);
    }
    return formats.join(QLatin1String(" + "));
}
