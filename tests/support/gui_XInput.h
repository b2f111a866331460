#pragma once

#include <QPoint>
#include <QString>
#include <Qt>

class QWidget;

// Keys and clicks through the X server (XTest), as a person's keyboard and mouse deliver them:
// the server sends them to the window that has the input focus (which the window manager gave
// it), and the program reads them from there. Used when the tests run on a real X server
// (QT_QPA_PLATFORM=xcb); offscreen has no server.
namespace XInput {

// Whether input goes through an X server: the platform is xcb and the server has XTest.
bool Active();

// Whether the window has the keyboard as the server and the window manager see it: the server's
// input focus is on it and the window manager names it the active window. The program's own view
// lags behind both: it keeps a window active for a while after the server moved the focus away
// (a window manager that tidies up after a closed dialog may do so late).
bool HasKeyboard(QWidget *window);

// Types one character; false when the keyboard map has no key for it.
bool TypeCharacter(QChar character);
void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers);
// Moves the pointer to the widget's point and clicks the button there.
void Click(QWidget *widget, QPoint position, Qt::MouseButton button);

} // namespace XInput
