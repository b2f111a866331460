#pragma once

#include "storage/MusicItem.h"

#include <QString>
#include <QVector>

// The fields of a post that Tellico's music collection has no default field for, as the Tellico
// export writes them and the Tellico import reads them back. Tellico's DTD fixes the element
// names an entry may have, so each borrows a name from it that no music field uses, with a title
// of its own; Tellico shows the titles.
struct TellicoExtraField
{
    const char *name;   // the field's (and element's) name
    const char *column; // the item's column
    const char *title;
    int type;           // Tellico's field type: 1 line, 2 paragraph, 3 choice, 6 number, 7 URL
    bool multiple;      // written as a group (<languages><language>): the DTD has only the group
};
const QVector<TellicoExtraField> &TellicoExtraFields();
const TellicoExtraField *FindTellicoExtraField(const QString &name);

// The value of the item's column as the export writes it: texts as they are, numbers whole,
// yes/no as "Yes"/"No", the recording code by name, dates as "yyyy-MM-dd" (with the time when it
// is not midnight). Empty for a date not set.
QString TellicoFieldText(const MusicItem &item, const char *column);
