#pragma once

#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// Drives a dialog or menu that the code under test opens modally, which blocks the test until
// it closes. Call before the action that opens it: once the next modal window (or popup menu)
// is up and active, handle() runs with it and must close it. A window open at the call is not
// the next one. A watch gives up after a minute (a loaded machine can take seconds to show a
// file dialog); deleting the watch it returns stops it sooner, and a test that expects no such
// window must, so that its handler never runs in a later test.
QPointer<QTimer> HandleNextModal(std::function<void(QWidget *)> handle);

// Stops every watch still waiting, for a check that expects no modal window at all.
void CancelModalHandlers();

// What a watch for a window of one type does with a modal window of another type.
enum class OtherModals {
    Fail, // fails the test and closes it: nothing else was meant to open
    Pass, // lets it be and keeps waiting (a progress window first, or watches for several types)
};
// A message box that no watch takes is failed and closed by the unanswered-box guard of the GUI
// tests' main after ten seconds; other windows are the Fail watches' to catch.

// The same for the next modal window that wanted() takes (a progress window at one stage, say).
QPointer<QTimer> HandleNextModalThat(std::function<bool(QWidget *)> wanted, std::function<void(QWidget *)> handle,
                                     OtherModals others = OtherModals::Fail);

// The same for a window of type T.
template <typename T>
QPointer<QTimer> HandleNextModalOf(std::function<void(T *)> handle, OtherModals others = OtherModals::Fail)
{
    return HandleNextModalThat([](QWidget *modal) { return qobject_cast<T *>(modal) != nullptr; },
                               [handle](QWidget *modal) { handle(qobject_cast<T *>(modal)); }, others);
}

namespace TestSupport {

// The push button of a dialog with this text ("&OK").
inline QPushButton *ButtonWithText(QWidget *dialog, const QString &text)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        if (button->text() == text)
            return button;
    return nullptr;
}

// Clicks that button at its centre; a test failure when there is none.
inline void ClickButton(QWidget *dialog, const QString &text)
{
    QPushButton *button = ButtonWithText(dialog, text);
    ASSERT_NE(button, nullptr) << text.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace TestSupport
