/*
 * Maps a command id to the lookup list it opens, by a linear search through a constant table.
 */
#include "editor/ListDescription.h"

namespace {

// An id should stand here once, as the first match wins.
constexpr ListDescription kLists[] = {
    {32788, "Artist list", &Lookups::Artists},
    {32789, "Genre list", &Lookups::Categories},
    {32791, "Media Type list", &Lookups::Types},
    {32792, "Subcategories list", &Lookups::Subcategories},
    {32793, "Persons list", &Lookups::Persons},
    {32794, "Purchased From list", &Lookups::PurchasedFrom},
    {32795, "Locations list", &Lookups::Locations},
    {32796, "Conditions list", &Lookups::Conditions},
    {32797, "Languages list", &Lookups::Languages},
    {32798, "Countries list", &Lookups::Countries},
    {32799, "Labels list", &Lookups::Labels},
    {32800, "Studios list", &Lookups::Studios},
    {32801, "Producers list", &Lookups::Producers},
    {32802, "Engineers list", &Lookups::Engineers},
    {32803, "Conductors list", &Lookups::Conductors},
    {32804, "Orchestras list", &Lookups::Orchestras},
};

} // namespace

namespace ListDescriptions {

// The pointer leads into the static table, so it stays valid for the whole run and a dialog may
// hold a reference to the row. For 32790, which has no row, the result is null.
const ListDescription *ForCommand(int commandId)
{
    for (const ListDescription &list : kLists) {
        if (list.commandId == commandId)
            return &list;
    }
    return nullptr;
}

} // namespace ListDescriptions
