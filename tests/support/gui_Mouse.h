#pragma once

#include "gui_XInput.h"

#include <QPoint>
#include <QTest>
#include <QWidget>

// Clicks as a mouse gives them: at a point of a widget (its centre when none is given), through
// the X server on a real display, where the window manager's placement and the grabs count.
namespace TestSupport {

inline void Click(QWidget *widget, QPoint position = QPoint(), Qt::MouseButton button = Qt::LeftButton)
{
    if (position.isNull())
        position = widget->rect().center();
    if (XInput::Active())
        XInput::Click(widget, position, button);
    else
        QTest::mouseClick(widget, button, Qt::NoModifier, position);
}

} // namespace TestSupport
