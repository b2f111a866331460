#include "DialogGeometry.h"

#include "ScreenFit.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

namespace {

// The window system's frame around the parent window (its title bar): a dialog has none of its
// own until it is on the screen, and gets one like it.
QMargins ParentFrame(const QDialog &dialog)
{
    const QWidget *parent = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (!parent || !parent->isVisible())
        return {};
    const QRect inner = parent->geometry();
    const QRect outer = parent->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

class CDialogGeometryFilter final : public QObject
{
public:
    CDialogGeometryFilter(CSettings &settings, QObject *owner)
        : QObject(owner), m_settings(settings)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Spontaneous ones come from the window system (minimised, restored), not from opening or closing.
        if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || event->spontaneous())
            return false;
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (!dialog || !dialog->isWindow() || dialog->objectName().isEmpty()
            || dialog->minimumSize() == dialog->maximumSize())
            return false;
        if (event->type() == QEvent::Hide) {
            m_settings.SetDialogGeometry(dialog->objectName(), dialog->geometry());
            return false;
        }
        // Shown but not yet on the screen: the stored place replaces the one centred over the parent.
        const QRect stored = m_settings.DialogGeometry(dialog->objectName());
        if (stored.isValid()) {
            const QMargins frame = ParentFrame(*dialog);
            dialog->setGeometry(FitOntoScreen(stored.marginsAdded(frame)).marginsRemoved(frame));
        }
        return false;
    }

private:
    CSettings &m_settings;
};

} // namespace

void InstallDialogGeometry(CSettings &settings, QObject *owner)
{
    qApp->installEventFilter(new CDialogGeometryFilter(settings, owner));
}
