/*
 * Fills a combo from a name provider; an empty provider leaves it untouched.
 */
#include "LookupBinding.h"

#include "AutoCompleteCombo.h"

namespace LookupBindings {

void Fill(CAutoCompleteCombo *combo, const LookupTable &table, const LookupNames &names)
{
    if (names)
        combo->SetNames(names(table));
}

} // namespace LookupBindings
