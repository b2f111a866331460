#include "gui_XInput.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTest>
#include <QVector>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace XInput {
namespace {

// Watches the program's own X events as it reads them: the marker that follows a burst of keys
// (once the program has read it, it has read the keys before it too, since the server keeps
// their order) and the mouse button releases (which the window manager may hold back for a
// moment, so a marker vouches for them only once one has arrived).
class CInputWatch final : public QAbstractNativeEventFilter
{
public:
    CInputWatch(xcb_atom_t marker, int inputOpcode) : m_marker(marker), m_inputOpcode(inputOpcode) {}
    unsigned long markerSeen = 0;
    unsigned long buttonReleases = 0;

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        switch (event->response_type & 0x7f) {
        case XCB_BUTTON_RELEASE:
            ++buttonReleases;
            return false;
        case XCB_GE_GENERIC: {
            const auto *generic = static_cast<const xcb_ge_generic_event_t *>(message);
            if (generic->extension == m_inputOpcode && generic->event_type == XI_ButtonRelease)
                ++buttonReleases;
            return false;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto *client = static_cast<const xcb_client_message_event_t *>(message);
            if (client->type != m_marker)
                return false;
            markerSeen = client->data.data32[0];
            return true;
        }
        default:
            return false;
        }
    }

private:
    xcb_atom_t m_marker;
    int m_inputOpcode;
};

// A connection of the tests' own to the server the program draws on.
class CServer
{
public:
    CServer()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        m_display = XOpenDisplay(nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        if (!m_display || !XTestQueryExtension(m_display, &event, &error, &major, &minor))
            return;
        m_markerAtom = XInternAtom(m_display, "CALYX_TEST_INPUT_MARKER", False);
        int inputOpcode = -1;
        if (!XQueryExtension(m_display, "XInputExtension", &inputOpcode, &event, &error))
            inputOpcode = -1;
        m_filter = new CInputWatch(xcb_atom_t(m_markerAtom), inputOpcode);
        QCoreApplication::instance()->installNativeEventFilter(m_filter);
        // A window of the program's that lives as long as the program: the markers go to it.
        m_markerWindow = new QWindow;
        m_markerWindow->create();
        qAddPostRoutine([] { Instance().Release(); });
        m_active = true;
    }
    ~CServer()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }

    static CServer &Instance()
    {
        static CServer server;
        return server;
    }

    bool Active() const { return m_active; }
    Display *Dpy() const { return m_display; }

    // Waits until the program has read everything sent so far. Input that opens a modal
    // window is read inside that window's loop, so this returns once the window has closed,
    // as a key sent straight to a widget does.
    void Deliver()
    {
        XEvent marker = {};
        marker.xclient.type = ClientMessage;
        marker.xclient.window = Window(m_markerWindow->winId());
        marker.xclient.message_type = m_markerAtom;
        marker.xclient.format = 32;
        marker.xclient.data.l[0] = long(++m_serial);
        XSendEvent(m_display, marker.xclient.window, False, NoEventMask, &marker);
        XSync(m_display, False);
        const unsigned long serial = m_serial;
        const CInputWatch *watch = m_filter;
        if (!QTest::qWaitFor([watch, serial] { return watch->markerSeen >= serial; }, 60000))
            ADD_FAILURE() << "the program never read the keys sent through the X server";
    }

    unsigned long ButtonReleases() const { return m_filter->buttonReleases; }

    // Waits until the program has read a button release after the `before`th and acted on it.
    // The server hands the program each release more than once (to each device it listens to),
    // and the one that makes the click may come after the first: a marker sent once the first has
    // arrived follows them all.
    void DeliverButton(unsigned long before)
    {
        XSync(m_display, False);
        const CInputWatch *watch = m_filter;
        if (!QTest::qWaitFor([watch, before] { return watch->buttonReleases > before; }, 60000))
            ADD_FAILURE() << "the program never read the click sent through the X server";
        Deliver();
    }

    KeyCode SpareKeyCode()
    {
        if (m_spareKeyCode)
            return m_spareKeyCode;
        int first = 0, last = 0, perCode = 0;
        XDisplayKeycodes(m_display, &first, &last);
        KeySym *map = XGetKeyboardMapping(m_display, KeyCode(first), last - first + 1, &perCode);
        for (int code = last; code >= first && !m_spareKeyCode; --code) {
            bool empty = true;
            for (int level = 0; level < perCode; ++level)
                empty = empty && map[(code - first) * perCode + level] == NoSymbol;
            if (empty)
                m_spareKeyCode = KeyCode(code);
        }
        XFree(map);
        return m_spareKeyCode;
    }

private:
    void Release()
    {
        if (m_filter)
            QCoreApplication::instance()->removeNativeEventFilter(m_filter);
        delete m_filter;
        m_filter = nullptr;
        delete m_markerWindow;
        m_markerWindow = nullptr;
        m_active = false;
    }

    Display *m_display = nullptr;
    Atom m_markerAtom = 0;
    CInputWatch *m_filter = nullptr;
    QWindow *m_markerWindow = nullptr;
    unsigned long m_serial = 0;
    KeyCode m_spareKeyCode = 0;
    bool m_active = false;
};

KeySym KeySymOf(Qt::Key key)
{
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return XK_a + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return XK_0 + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return XK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Return: return XK_Return;
    case Qt::Key_Enter: return XK_KP_Enter;
    case Qt::Key_Escape: return XK_Escape;
    case Qt::Key_Tab: return XK_Tab;
    case Qt::Key_Backtab: return XK_Tab; // with Shift
    case Qt::Key_Backspace: return XK_BackSpace;
    case Qt::Key_Delete: return XK_Delete;
    case Qt::Key_Insert: return XK_Insert;
    case Qt::Key_Home: return XK_Home;
    case Qt::Key_End: return XK_End;
    case Qt::Key_PageUp: return XK_Prior;
    case Qt::Key_PageDown: return XK_Next;
    case Qt::Key_Left: return XK_Left;
    case Qt::Key_Right: return XK_Right;
    case Qt::Key_Up: return XK_Up;
    case Qt::Key_Down: return XK_Down;
    case Qt::Key_Space: return XK_space;
    case Qt::Key_Menu: return XK_Menu;
    default: return key >= 0x20 && key <= 0x7e ? KeySym(key) : NoSymbol;
    }
}

QVector<KeyCode> ModifierKeys(Display *display, Qt::KeyboardModifiers modifiers)
{
    QVector<KeyCode> codes;
    if (modifiers & Qt::ShiftModifier)
        codes << XKeysymToKeycode(display, XK_Shift_L);
    if (modifiers & Qt::ControlModifier)
        codes << XKeysymToKeycode(display, XK_Control_L);
    if (modifiers & Qt::AltModifier)
        codes << XKeysymToKeycode(display, XK_Alt_L);
    if (modifiers & Qt::MetaModifier)
        codes << XKeysymToKeycode(display, XK_Super_L);
    return codes;
}

// Presses and releases the key with the modifier keys held, then waits until the program read it.
void Strike(KeyCode code, const QVector<KeyCode> &modifiers)
{
    CServer &server = CServer::Instance();
    Display *display = server.Dpy();
    for (KeyCode modifier : modifiers)
        XTestFakeKeyEvent(display, modifier, True, CurrentTime);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    for (auto it = modifiers.crbegin(); it != modifiers.crend(); ++it)
        XTestFakeKeyEvent(display, *it, False, CurrentTime);
    server.Deliver();
}

} // namespace

bool Active()
{
    return CServer::Instance().Active();
}

bool HasKeyboard(QWidget *window)
{
    Display *display = CServer::Instance().Dpy();
    const Window id = Window(window->internalWinId());
    Window focus = 0;
    int revertTo = 0;
    XGetInputFocus(display, &focus, &revertTo);
    if (!id || focus != id)
        return false;
    static const Atom activeAtom = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    const bool read = XGetWindowProperty(display, DefaultRootWindow(display), activeAtom, 0, 1, False, XA_WINDOW,
                                         &type, &format, &count, &after, &data)
                      == Success;
    // A window manager that does not publish the active window leaves the server's focus to decide.
    bool active = !read || type != XA_WINDOW || count != 1;
    if (!active)
        active = *reinterpret_cast<Window *>(data) == id;
    if (data)
        XFree(data);
    return active;
}

bool TypeCharacter(QChar character)
{
    CServer &server = CServer::Instance();
    Display *display = server.Dpy();
    const char16_t unicode = character.unicode();
    KeySym symbol = unicode < 0x100 ? KeySym(unicode) : KeySym(0x01000000 | unicode);
    if (unicode == '\n')
        symbol = XK_Return;
    else if (unicode == '\t')
        symbol = XK_Tab;
    KeyCode code = XKeysymToKeycode(display, symbol);
    if (code) {
        const bool shifted = XkbKeycodeToKeysym(display, code, 0, 0) != symbol;
        Strike(code, shifted ? ModifierKeys(display, Qt::ShiftModifier) : QVector<KeyCode>());
        return true;
    }
    // A character the keyboard map lacks gets a key of its own, as an input method gives it.
    code = server.SpareKeyCode();
    if (!code)
        return false;
    KeySym symbols[2] = {symbol, symbol};
    XChangeKeyboardMapping(display, code, 2, symbols, 1);
    XSync(display, False);
    Strike(code, {});
    return true;
}

void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    Display *display = CServer::Instance().Dpy();
    if (key == Qt::Key_Backtab)
        modifiers |= Qt::ShiftModifier;
    const KeyCode code = XKeysymToKeycode(display, KeySymOf(key));
    if (!code) {
        ADD_FAILURE() << "no key on the X keyboard for Qt key " << int(key);
        return;
    }
    Strike(code, ModifierKeys(display, modifiers));
}

void Click(QWidget *widget, QPoint position, Qt::MouseButton button)
{
    CServer &server = CServer::Instance();
    Display *display = server.Dpy();
    // The server itself says where the point is on the screen, wherever the window manager put
    // the window.
    QWidget *window = widget->window();
    if (!QTest::qWaitForWindowExposed(window))
        ADD_FAILURE() << "the window " << window->metaObject()->className() << " never showed";
    // A widget that has just been shown takes its place once its layout has run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    int x = 0, y = 0;
    const auto pointIsOnWidget = [&] {
        const QPoint inWindow = widget->mapTo(window, position);
        Window child = 0;
        XTranslateCoordinates(display, Window(window->winId()), DefaultRootWindow(display), inWindow.x(),
                              inWindow.y(), &x, &y, &child);
        QWidget *hit = QApplication::widgetAt(x, y);
        return hit && (hit == widget || widget->isAncestorOf(hit));
    };
    if (!QTest::qWaitFor(pointIsOnWidget))
        ADD_FAILURE() << "the point to click is not on the " << widget->metaObject()->className() << " "
                      << qPrintable(widget->objectName());
    const unsigned int number = button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 2 : 1;
    // Two clicks are two clicks, never a double click: the second waits out the interval.
    static QElapsedTimer sinceLastClick;
    if (sinceLastClick.isValid())
        QTest::qWait(qMax(0, QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50 - int(sinceLastClick.elapsed())));
    const unsigned long releases = server.ButtonReleases();
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    // The button is held a moment, as a finger holds it: a press and a release in the same
    // millisecond do not make a click for the program.
    XTestFakeButtonEvent(display, number, True, CurrentTime);
    XTestFakeButtonEvent(display, number, False, 20);
    sinceLastClick.start();
    server.DeliverButton(releases);
}

} // namespace XInput
