#pragma once

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

// Helpers for GUI tests that drive modal dialogs, which block the test until they close.
namespace TestSupport {

// Runs act on the next visible modal dialog of type T once it is the active window, letting
// modal windows of other types pass (checked every 10 ms, for at most a minute: a loaded machine can be slow to show one).
// The watch it returns may be deleted to stop waiting (a test that expects no such dialog must, so
// that its handler never runs in a later test); the application deletes what is left at exit.
template <class T>
QPointer<QTimer> OnModal(std::function<void(T *)> act)
{
    auto *timer = new QTimer(QCoreApplication::instance());
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        T *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        // Keys go to the focus widget, which a dialog has only once it is the active window.
        if (dialog && dialog->isVisible() && QApplication::activeWindow() != dialog)
            dialog->activateWindow();
        const bool found = dialog && dialog->isVisible() && QApplication::activeWindow() == dialog;
        if (found || ++*tries > 6000) {
            timer->stop();
            timer->deleteLater();
        }
        if (found)
            act(dialog);
    });
    timer->start(10);
    return timer;
}

// The push button of a dialog with this text ("&OK").
inline QPushButton *ButtonWithText(QWidget *dialog, const QString &text)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

} // namespace TestSupport
