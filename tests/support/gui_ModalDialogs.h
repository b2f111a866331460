#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

// Runs an action on the next modal dialog of type T once it is shown (by exec() or a static
// message box function that the test is about to trigger). Polls for a few seconds, then gives
// up, so a dialog that never appears fails the test instead of hanging it.
namespace GuiTest {

template <typename T>
void WhenModal(std::function<void(T *)> action, int attempts = 300)
{
    QTimer::singleShot(10, [action, attempts]() {
        if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
            action(dialog);
        } else if (attempts > 0) {
            WhenModal<T>(action, attempts - 1);
        }
    });
}

} // namespace GuiTest
