#include "editor/ListDescription.h"

#include <QVector>
#include <algorithm>
#include <iterator>

namespace {

constexpr ListDescription kLists[] = {
    {"&Artist", 32788, "Artist list", &Lookups::Artists, "Change the Artists list\nArtist list"},
    {"&Genre", 32789, "Genre list", &Lookups::Categories, "Change the Genres list\nGenre list"},
    {"&Media Type", 32791, "Media Type list", &Lookups::Types, "Change the Media Types list\nMedia Types list"},
    {"&Subcategory", 32792, "Subcategories list", &Lookups::Subcategories,
     "Change the Subcategory list\nSubcategory list"},
    {"On Loan &To", 32793, "Persons list", &Lookups::Persons, "Change the On Loan To list\nOn Loan To list"},
    {"P&urchased From", 32794, "Purchased From list", &Lookups::PurchasedFrom,
     "Change the Purchased From list\nPurchased From list"},
    {"&Location", 32795, "Locations list", &Lookups::Locations, "Change the Location list\nLocation list"},
    {"&Condition", 32796, "Conditions list", &Lookups::Conditions, "Change the Condition list\nCondition list"},
    {"La&nguage", 32797, "Languages list", &Lookups::Languages, "Change the Language list\nLanguage list"},
    {"C&ountry", 32798, "Countries list", &Lookups::Countries, "Change the Country list\nCountry list"},
    {"La&bel", 32799, "Labels list", &Lookups::Labels, "Change the Label list\nLabel list"},
    {"Stu&dio", 32800, "Studios list", &Lookups::Studios, "Change the Studio list\nStudio list"},
    {"Produc&er", 32801, "Producers list", &Lookups::Producers, "Change the Producer list\nProducer list"},
    {"Eng&ineer", 32802, "Engineers list", &Lookups::Engineers, "Change the Engineer list\nEngineer list"},
    {"Conducto&r", 32803, "Conductors list", &Lookups::Conductors, "Change the Conductor list\nConductor list"},
    {"Orc&hestra", 32804, "Orchestras list", &Lookups::Orchestras, "Change the Orchestra list\nOrhcestra list"},
};

QString PromptPart(const char *prompt, int part)
{
    return QString::fromLatin1(prompt).section(QLatin1Char('\n'), part, part);
}

} // namespace

QString ListDescription::StatusTip() const { return PromptPart(prompt, 0); }
QString ListDescription::ToolTip() const { return PromptPart(prompt, 1); }

namespace ListDescriptions {

const ListDescription *Begin() { return std::begin(kLists); }
const ListDescription *End() { return std::end(kLists); }

QVector<const ListDescription *> MenuOrder()
{
    QVector<const ListDescription *> lists;
    for (const ListDescription &list : kLists)
        lists.append(&list);
    const auto plain = [](const ListDescription *list) { return list->MenuText().remove(QLatin1Char('&')); };
    std::sort(lists.begin(), lists.end(), [&](const ListDescription *a, const ListDescription *b) {
        return QString::compare(plain(a), plain(b), Qt::CaseInsensitive) < 0;
    });
    return lists;
}

const ListDescription *ForCommand(int commandId)
{
    for (const ListDescription &list : kLists) {
        if (list.commandId == commandId)
            return &list;
    }
    return nullptr;
}

} // namespace ListDescriptions
