/*
 * Picks the screen that shares the largest area with the wanted rectangle, then shrinks and moves
 * the rectangle into that screen's available area.
 */
#include "ScreenFit.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

qint64 Overlap(const QRect &a, const QRect &b)
{
    const QRect shared = a.intersected(b);
    return shared.isEmpty() ? 0 : qint64(shared.width()) * shared.height();
}

} // namespace

QRect FitOntoScreen(const QRect &wanted)
{
    const QScreen *best = QGuiApplication::primaryScreen();
    qint64 bestOverlap = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const qint64 overlap = Overlap(screen->availableGeometry(), wanted);
        // Strictly greater, so the primary screen stays chosen when nothing overlaps, and the
        // earlier screen wins a tie.
        if (overlap > bestOverlap) {
            best = screen;
            bestOverlap = overlap;
        }
    }
    if (!best)
        return wanted;
    const QRect area = best->availableGeometry();
    QRect fitted(wanted.topLeft(), wanted.size().boundedTo(area.size()));
    // A window off its screen altogether comes back centred; one partly off is pushed inside.
    if (bestOverlap == 0)
        fitted.moveCenter(area.center());
    // QRect's right() is left + width - 1, hence the + 1: in an area from 0 to 1919 a width of 800
    // may start at 1120 at most.
    fitted.moveLeft(qBound(area.left(), fitted.left(), area.right() - fitted.width() + 1));
    fitted.moveTop(qBound(area.top(), fitted.top(), area.bottom() - fitted.height() + 1));
    return fitted;
}
