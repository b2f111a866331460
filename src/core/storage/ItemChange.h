#pragma once

#include "storage/Lookups.h"

#include <QPair>
#include <QString>
#include <QVector>
#include <QtGlobal>

class CDatabase;

// One field that "Change Selected Posts" can set on many posts at once.
struct ChangeableField
{
    enum Kind { Lookup, YesNo, Grade, Date, AppendedText };
    const char *column; // the result column it is named by: `artist_name`, `grade`
    const char *label;  // as the item dialog names it: "Artist"
    Kind kind;
    const LookupTable *table; // for a lookup
    const char *stored;       // the column of `music` written: `artist_id`, `grade`
};

// In the order the dialog shows them.
const QVector<ChangeableField> &ChangeableFields();
const ChangeableField *FindChangeableField(const QString &column);

// What every chosen post gets: each field's value as text. Lookups name a value (found or made;
// empty for none), yes/no fields take 1/0, yes/no or true/false, the grade 0 to 10, a date
// YYYY-MM-DD (empty for not set); notes are appended to what each post has.
struct ItemChange
{
    QVector<QPair<QString, QString>> fields; // column, value
};

// False, with the field named in error, for an unknown field or a value it cannot take.
bool CheckItemChange(const ItemChange &change, QString *error);

// Sets the fields on every post in one transaction and gives how many posts were changed; −1 on
// failure, with nothing changed and the reason in error.
qint64 ApplyItemChange(CDatabase *db, const QVector<qint32> &ids, const ItemChange &change, QString *error);
