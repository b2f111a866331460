#include "gui_modal.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

int g_generation = 0;

void Poll(const std::function<void(QWidget *)> &handle, QWidget *before, int generation, int triesLeft)
{
    if (generation != g_generation)
        return;
    QWidget *modal = QApplication::activePopupWidget();
    if (!modal)
        modal = QApplication::activeModalWidget();
    if (modal && modal != before) {
        handle(modal);
        return;
    }
    if (triesLeft > 0)
        QTimer::singleShot(10, [=] { Poll(handle, before, generation, triesLeft - 1); });
}

} // namespace

void HandleNextModal(std::function<void(QWidget *)> handle)
{
    QWidget *before = QApplication::activeModalWidget();
    const int generation = g_generation;
    QTimer::singleShot(0, [=] { Poll(handle, before, generation, 500); });
}

void CancelModalHandlers()
{
    ++g_generation;
}
