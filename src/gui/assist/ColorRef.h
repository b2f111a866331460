#pragma once

#include <QColor>

// Colours in the settings keep the 0x00BBGGRR layout: red in the low byte.
inline QColor ColorFromRef(int ref)
{
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

inline int ColorToRef(const QColor &color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}
