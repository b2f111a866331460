#pragma once

#include "gui_modal.h"

#include <QPushButton>

#include <functional>

// Helpers for GUI tests that drive modal dialogs, which block the test until they close.
namespace TestSupport {

// Runs act on the next modal dialog, which must be of type T (see HandleNextModalOf).
template <class T>
void OnModal(std::function<void(T *)> act)
{
    HandleNextModalOf<T>(std::move(act));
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
