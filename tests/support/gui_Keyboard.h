#pragma once

#include "gui_XInput.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// Keys as a keyboard delivers them: to whatever widget has the focus now, never to a widget the
// test picked. A combo box's inner line edit, for one, never receives real key events itself.
// On a real X server the keys go through the server, which gives them to the window that has
// the input focus.
namespace TestSupport {

inline QWidget *FocusTarget()
{
    // An open popup (a menu) takes the keys before the focus widget of the window below it.
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    // A window that has just opened gets the keyboard once the window system activates it; on a
    // real server a person types once its window is the active one there (a loaded machine can
    // take seconds).
    const bool ready = QTest::qWaitFor([] {
        QWidget *modal = QApplication::activeModalWidget();
        QWidget *focus = QApplication::focusWidget();
        return focus && (!modal || modal->isAncestorOf(focus) || modal == focus)
            && (!XInput::Active() || XInput::HasKeyboard(focus->window()));
    }, 60000);
    QWidget *focus = QApplication::focusWidget();
    if (!focus)
        ADD_FAILURE() << "no widget has the keyboard focus";
    else if (!ready)
        ADD_FAILURE() << "the window " << focus->window()->metaObject()->className()
                      << " never got the keyboard from the window system";
    return focus;
}

// Each character goes to the focus widget of the moment; one with no ASCII key ("€", "ö")
// arrives as its text, as a keyboard layout delivers it.
inline void TypeText(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focus = FocusTarget();
        if (!focus)
            return;
        if (XInput::Active() && XInput::TypeCharacter(c))
            continue;
        if (c.unicode() < 0x80)
            QTest::keyClick(focus, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

inline void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = FocusTarget();
    if (focus && XInput::Active())
        XInput::PressKey(key, modifiers);
    else if (focus)
        QTest::keyClick(focus, key, modifiers);
}

// Makes the window the active one, as it is once the user can type into it (a dialog that has
// just opened may not be yet).
inline void Activate(QWidget *window)
{
    // QWindow::isActive() also holds for a dialog whose parent window is active, before the dialog
    // itself has the keyboard: wait for the application's own view of the active window, and on a
    // real server for the server's and the window manager's. A window manager busy with a window
    // that has just closed may give the focus elsewhere after the request: it is asked again, as a
    // person clicks the window once more.
    QElapsedTimer sinceRequest;
    const auto active = [window, &sinceRequest] {
        if (QApplication::activeWindow() == window && (!XInput::Active() || XInput::HasKeyboard(window)))
            return true;
        if (!sinceRequest.isValid() || sinceRequest.elapsed() > 1000) {
            window->activateWindow();
            sinceRequest.start();
        }
        return false;
    };
    if (!QTest::qWaitFor(active, 60000))
        ADD_FAILURE() << "the window " << window->metaObject()->className() << " never became active";
}

// Presses a key in a window once it is active, wherever its focus is.
inline void PressKeyIn(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Activate(window);
    PressKey(key, modifiers);
}

// Puts the focus into a field the way a click or a Tab would: its window becomes the active one
// and the field (or the widget it hands its focus to) the focus widget.
inline void FocusOn(QWidget *field)
{
    Activate(field->window());
    field->setFocus(Qt::OtherFocusReason);
    QWidget *expected = field;
    while (expected->focusProxy())
        expected = expected->focusProxy();
    if (QApplication::focusWidget() != expected)
        ADD_FAILURE() << "the focus did not reach " << qPrintable(field->objectName()) << " but "
                      << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "nothing")
                      << (field->isVisible() ? "" : "; it is hidden");
}

// Focuses the field, then types into it.
inline void TypeInto(QWidget *field, const QString &text)
{
    FocusOn(field);
    TypeText(text);
}

// Focuses the field, selects all its text and deletes it (Ctrl+A, Delete), then types the text.
inline void ReplaceText(QWidget *field, const QString &text)
{
    FocusOn(field);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    PressKey(Qt::Key_Delete);
    TypeText(text);
}

} // namespace TestSupport
