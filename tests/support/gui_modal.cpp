#include "gui_modal.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

void Poll(const std::function<void(QWidget *)> &handle, QWidget *before, int triesLeft)
{
    QWidget *modal = QApplication::activePopupWidget();
    if (!modal)
        modal = QApplication::activeModalWidget();
    if (modal && modal != before) {
        handle(modal);
        return;
    }
    if (triesLeft > 0)
        QTimer::singleShot(10, [=] { Poll(handle, before, triesLeft - 1); });
}

} // namespace

void HandleNextModal(std::function<void(QWidget *)> handle)
{
    QWidget *before = QApplication::activeModalWidget();
    QTimer::singleShot(0, [=] { Poll(handle, before, 500); });
}
