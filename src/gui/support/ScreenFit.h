#pragma once

#include <QRect>

// A stored window placement made to fit the screens there are now: a window larger than its
// screen, or partly or wholly off every screen, would hide its edges (a status bar below the
// bottom) or itself.
//
// The rect, moved and shrunk as little as needed to lie wholly on the screen it overlaps most
// (the primary screen when it overlaps none).
QRect FitOntoScreen(const QRect &wanted);
