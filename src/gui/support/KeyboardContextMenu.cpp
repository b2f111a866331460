/*
 * Installs an event filter on an item view that swallows a keyboard request for the context menu
 * and sends the view a new context-menu event placed at the current item.
 */
#include "KeyboardContextMenu.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>

namespace {

// In the view's own coordinates: the middle of the current item where it shows, else the top
// left of the viewport.
QPoint CurrentItemPoint(const QAbstractItemView &view)
{
    // With no current item, or one scrolled out of sight, the intersection is empty and the
    // viewport's corner is used.
    const QRect shown = view.visualRect(view.currentIndex()).intersected(view.viewport()->rect());
    const QPoint inViewport = shown.isEmpty() ? QPoint(0, 0) : shown.center();
    return view.viewport()->mapTo(&view, inViewport);
}

class CKeyboardContextMenu final : public QObject
{
public:
    explicit CKeyboardContextMenu(QAbstractItemView &view)
        : QObject(&view), m_view(view)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event sent below is itself a keyboard context-menu event and passes through this
        // filter again; m_bSending lets it reach the view instead of looping.
        if (watched != &m_view || m_bSending || !AsksForMenu(*event))
            return false;
        const QPoint at = CurrentItemPoint(m_view);
        QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, at, m_view.mapToGlobal(at));
        // The menu's action may delete the view and, with it, this filter as its child, so the
        // member is touched only if the filter still exists.
        QPointer<CKeyboardContextMenu> alive(this);
        m_bSending = true;
        QCoreApplication::sendEvent(&m_view, &menuEvent);
        if (alive)
            m_bSending = false;
        return true;
    }

private:
    static bool AsksForMenu(const QEvent &event)
    {
        if (event.type() == QEvent::KeyPress) {
            const auto &key = static_cast<const QKeyEvent &>(event);
            return key.key() == Qt::Key_F10 && key.modifiers() == Qt::ShiftModifier;
        }
        return event.type() == QEvent::ContextMenu
            && static_cast<const QContextMenuEvent &>(event).reason() == QContextMenuEvent::Keyboard;
    }

    QAbstractItemView &m_view;
    bool m_bSending = false;
};

} // namespace

void EnableKeyboardContextMenu(QAbstractItemView &view)
{
    view.installEventFilter(new CKeyboardContextMenu(view));
}
