/*
 * Holds the fixed table of searchable fields and the check for typed numbers. Callers walk the
 * table as a plain range from Begin to End. They may keep pointers to its entries, since it is
 * constant data that lives as long as the program.
 */
#include "views/SearchFields.h"

#include <iterator>

namespace {

using In = SearchInput;
using Lit = SearchLiteral;

// A ValueCombo row comes with a lookup table and quoted text, while Edit and CheckBox rows carry a
// null lookup; a new row has to keep to this pairing. The number is a bit position, not a mask:
// Year with 5 gives 1 << 5 = 32, and positions from 32 up need the 64-bit shift in Mask. No
// position appears twice.
constexpr SearchField kFields[] = {
    {"Artist", 2, In::ValueCombo, Lit::Quoted, &Lookups::Artists},
    {"Title", 3, In::Edit, Lit::Quoted, nullptr},
    {"Number", 1, In::Edit, Lit::Number, nullptr},
    {"Media Type", 4, In::ValueCombo, Lit::Quoted, &Lookups::Types},
    {"Year", 5, In::Edit, Lit::Number, nullptr},
    {"Genre", 6, In::ValueCombo, Lit::Quoted, &Lookups::Categories},
    {"Subcategory", 7, In::ValueCombo, Lit::Quoted, &Lookups::Subcategories},
    {"Value", 8, In::Edit, Lit::Number, nullptr},
    {"On Loan To", 9, In::ValueCombo, Lit::Quoted, &Lookups::Persons},
    {"Purchased From", 10, In::ValueCombo, Lit::Quoted, &Lookups::PurchasedFrom},
    {"Front Image", 12, In::Edit, Lit::Quoted, nullptr},
    {"Back Image", 13, In::Edit, Lit::Quoted, nullptr},
    {"Length", 16, In::Edit, Lit::Quoted, nullptr},
    {"Location", 19, In::ValueCombo, Lit::Quoted, &Lookups::Locations},
    {"Grade", 20, In::Edit, Lit::Number, nullptr},
    {"In Collection", 21, In::CheckBox, Lit::YesNo, nullptr},
    {"Condition", 22, In::ValueCombo, Lit::Quoted, &Lookups::Conditions},
    {"Purchase Price", 23, In::Edit, Lit::Number, nullptr},
    {"Language", 24, In::ValueCombo, Lit::Quoted, &Lookups::Languages},
    {"Country", 25, In::ValueCombo, Lit::Quoted, &Lookups::Countries},
    {"Url", 26, In::Edit, Lit::Quoted, nullptr},
    {"Label", 27, In::ValueCombo, Lit::Quoted, &Lookups::Labels},
    {"Label Number", 28, In::Edit, Lit::Quoted, nullptr},
    {"Studio", 29, In::ValueCombo, Lit::Quoted, &Lookups::Studios},
    {"Producer", 30, In::ValueCombo, Lit::Quoted, &Lookups::Producers},
    {"Engineer", 32, In::ValueCombo, Lit::Quoted, &Lookups::Engineers},
    {"Tourname", 34, In::Edit, Lit::Quoted, nullptr},
    {"Conductor", 35, In::ValueCombo, Lit::Quoted, &Lookups::Conductors},
    {"Orchestra", 36, In::ValueCombo, Lit::Quoted, &Lookups::Orchestras},
    {"FreeDB ID", 37, In::Edit, Lit::Quoted, nullptr},
};

} // namespace

namespace SearchFields {

const SearchField *Begin() { return std::begin(kFields); }
const SearchField *End() { return std::end(kFields); }
int Count() { return int(std::size(kFields)); }

// Digits must be 0 to 9, so spaces, a comma or an exponent fail. "-.5" and "5." pass, while "",
// "+" and "." leave digit false and are refused; "1.2.3" fails at its second point.
bool IsDecimalNumber(const QString &text)
{
    int i = 0;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digit = true;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

} // namespace SearchFields
