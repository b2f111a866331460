#pragma once

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Keys as a keyboard delivers them: to whatever widget has the focus now, never to a widget the
// test picked. A combo box's inner line edit, for one, never receives real key events itself.
namespace TestSupport {

inline QWidget *FocusTarget()
{
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        ADD_FAILURE() << "no widget has the keyboard focus";
    return focus;
}

inline void TypeText(const QString &text)
{
    if (QWidget *focus = FocusTarget())
        QTest::keyClicks(focus, text);
}

inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget *focus = FocusTarget())
        QTest::keyClick(focus, key, modifiers);
}

// Puts the focus into a field the way a click or a Tab would, then types into it.
inline void TypeInto(QWidget *field, const QString &text)
{
    field->activateWindow();
    field->setFocus(Qt::OtherFocusReason);
    TypeText(text);
}

} // namespace TestSupport
