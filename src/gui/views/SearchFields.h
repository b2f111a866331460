#pragma once

#include "storage/Lookups.h"

#include <QString>

// How the Apply filter dialog takes a field's value.
enum class SearchInput { ValueCombo, Edit, CheckBox };
// How the value is checked: any text, a decimal number, or yes/no.
enum class SearchLiteral { Quoted, Number, YesNo };

// One field the search offers: the text of the field combo, the bit of its list column's mask,
// the input and, for a value combo, the lookup list it is filled from.
struct SearchField
{
    const char *text;
    int maskBit;
    SearchInput input;
    SearchLiteral literal;
    const LookupTable *lookup;

    QString Text() const { return QLatin1String(text); }
    quint64 Mask() const { return quint64(1) << maskBit; }
};

namespace SearchFields {

// The thirty fields in the order they are added to the field combo.
const SearchField *Begin();
const SearchField *End();
int Count();

// Digits with an optional sign and at most one decimal point; at least one digit.
bool IsDecimalNumber(const QString &text);

} // namespace SearchFields
