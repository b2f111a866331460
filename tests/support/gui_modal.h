#pragma once

#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Drives a dialog or menu that the code under test opens modally: once the next modal window
// (or popup menu) is up, handle() runs with it and must close it. Call before the action that
// opens it.
void HandleNextModal(std::function<void(QWidget *)> handle);

// Drops handlers still waiting, for a check that expects no modal window at all.
void CancelModalHandlers();

// The same for a window of one type; any other modal window fails the test and is closed.
template <typename T>
void HandleNextModalOf(std::function<void(T *)> handle)
{
    HandleNextModal([handle](QWidget *modal) {
        if (T *window = qobject_cast<T *>(modal)) {
            handle(window);
        } else {
            ADD_FAILURE() << "unexpected modal window " << modal->metaObject()->className();
            modal->close();
        }
    });
}
