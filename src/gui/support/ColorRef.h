#pragma once

#include <QColor>

// Colours in the settings keep the 0x00BBGGRR layout.
inline QColor ColorRefToQColor(int colorRef)
{
    return QColor(colorRef & 0xFF, (colorRef >> 8) & 0xFF, (colorRef >> 16) & 0xFF);
}

inline int QColorToColorRef(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
