#include "gui_modal.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

namespace {

int g_generation = 0;

// A loaded machine can take seconds to show a file dialog; giving up early would leave the
// window open and the test hanging.
const int kPatienceMs = 60000;

void Poll(const std::function<void(QWidget *)> &handle, QWidget *before, int generation, QDeadlineTimer deadline)
{
    if (generation != g_generation)
        return;
    QWidget *popup = QApplication::activePopupWidget();
    QWidget *modal = popup ? popup : QApplication::activeModalWidget();
    if (modal && modal != before) {
        // Keys go to the focus widget, which a dialog has only once it is the active window:
        // on a loaded machine that can come a moment after it shows.
        if (popup || QApplication::activeWindow() == modal) {
            handle(modal);
            return;
        }
        modal->activateWindow();
    }
    if (!deadline.hasExpired())
        QTimer::singleShot(10, [=] { Poll(handle, before, generation, deadline); });
}

} // namespace

void HandleNextModal(std::function<void(QWidget *)> handle)
{
    // A menu or dialog open now is not the next one.
    QWidget *before = QApplication::activePopupWidget() ? QApplication::activePopupWidget()
                                                        : QApplication::activeModalWidget();
    const int generation = g_generation;
    const QDeadlineTimer deadline(kPatienceMs);
    QTimer::singleShot(0, [=] { Poll(handle, before, generation, deadline); });
}

void CancelModalHandlers()
{
    ++g_generation;
}
