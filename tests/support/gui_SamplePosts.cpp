/*
 * Turns enum values into fixture items: a switch holds the literal data for one post, and the list
 * function appends one item per requested value, keeping order and repeats.
 */
#include "gui_SamplePosts.h"

namespace GuiTestSupport {

namespace {

FixtureItem Post(SamplePost post)
{
    switch (post) {
    case SamplePost::NorthernLights:
        return {QStringLiteral("Zora Vale"), QStringLiteral("Northern Lights"), 1999, QStringLiteral("Jazz")};
    case SamplePost::Tide:
        return {QStringLiteral("Amber Coast"), QStringLiteral("Tide"), 2004, QStringLiteral("Pop")};
    case SamplePost::Harbour:
        return {QStringLiteral("Amber Coast"), QStringLiteral("Harbour"), 2001, QStringLiteral("Pop")};
    case SamplePost::MiloHarbour:
        return {QStringLiteral("Milo & Wren"), QStringLiteral("Harbour"), 1987, QStringLiteral("Folk")};
    case SamplePost::Binned:
        break;
    }
    // Binned leaves the switch to land here, so every path returns an item; only this one sets the
    // trailing flag.
    return {QStringLiteral("Gone Band"), QStringLiteral("Binned"), 1975, QStringLiteral("Rock"), true};
}

} // namespace

QList<FixtureItem> SamplePosts(std::initializer_list<SamplePost> which)
{
    const std::initializer_list<SamplePost> all = {SamplePost::NorthernLights, SamplePost::Tide, SamplePost::Harbour,
                                                   SamplePost::MiloHarbour, SamplePost::Binned};
    QList<FixtureItem> posts;
    // An empty request falls back to the full list, so no call returns an empty catalog.
    for (SamplePost post : which.size() ? which : all)
        posts << Post(post);
    return posts;
}

} // namespace GuiTestSupport
