#pragma once

#include "gui_MainWindowFixture.h"

#include <initializer_list>

namespace GuiTestSupport {

// The posts the window tests share, so that their checks read against one small catalog.
enum class SamplePost {
    NorthernLights, // "Zora Vale", 1999, Jazz
    Tide,           // "Amber Coast", 2004, Pop
    Harbour,        // "Amber Coast", 2001, Pop
    MiloHarbour,    // "Harbour" by "Milo & Wren", 1987, Folk
    Binned,         // "Gone Band", 1975, Rock, in the recycle bin
};

// These of the shared posts, in this order; all of them when none is named.
QList<FixtureItem> SamplePosts(std::initializer_list<SamplePost> which = {});

} // namespace GuiTestSupport
