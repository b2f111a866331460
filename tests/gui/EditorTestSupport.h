#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Helpers for driving the editor's modal dialogs from tests.
namespace EditorTest {

// Runs act on the next modal window of type T as soon as it is shown (from inside its event
// loop). Gives up after a minute (a loaded machine can be slow to show a file dialog), which
// leaves the caller's check to fail.
template <typename T>
void OnNextModal(std::function<void(T *)> act)
{
    auto *timer = new QTimer(qApp);
    timer->setObjectName(QStringLiteral("pendingModalAction"));
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, act] {
        T *window = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!window && clock->elapsed() < 60000)
            return;
        timer->stop();
        timer->deleteLater();
        if (window)
            act(window);
    });
    timer->start();
}

// Drops the actions that found no window, so they cannot act on a later test's windows.
inline void CancelPendingModals()
{
    for (QTimer *timer : qApp->findChildren<QTimer *>(QStringLiteral("pendingModalAction"), Qt::FindDirectChildrenOnly))
        delete timer;
}

// Answers the next message box with Yes (or OK) and records its caption and text.
inline void AnswerNextMessage(QString *text, QString *caption = nullptr, bool yes = true)
{
    OnNextModal<QMessageBox>([text, caption, yes](QMessageBox *box) {
        if (text)
            *text = box->text();
        if (caption)
            *caption = box->windowTitle();
        QAbstractButton *button = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
        if (!button)
            button = box->button(QMessageBox::Ok);
        button->click();
    });
}

template <typename T>
T *Child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

} // namespace EditorTest
