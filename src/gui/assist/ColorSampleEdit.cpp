/*
 * Keeps a background and a text colour, starting from the application's palette, and writes both
 * into the widget's own palette whenever either changes.
 */
#include "ColorSampleEdit.h"

#include <QApplication>

CColorSampleEdit::CColorSampleEdit(QWidget *parent)
    : QLineEdit(parent)
    , m_crBackground(QApplication::palette().color(QPalette::Base))
    , m_crText(QApplication::palette().color(QPalette::Text))
{
    setReadOnly(true);
    UpdateColors();
}

void CColorSampleEdit::SetBackgroundColor(const QColor &color)
{
    m_crBackground = color;
    UpdateColors();
}

void CColorSampleEdit::SetTextColor(const QColor &color)
{
    m_crText = color;
    UpdateColors();
}

void CColorSampleEdit::UpdateColors()
{
    // Starts from the current palette so that its other roles, such as the selection colours, are
    // kept.
    QPalette colours = palette();
    // All three groups are set, or the sample would change colour when the window loses focus or
    // the edit is disabled.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, m_crBackground);
        colours.setColor(group, QPalette::Text, m_crText);
    }
    setPalette(colours);
}
