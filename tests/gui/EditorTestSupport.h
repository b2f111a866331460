#pragma once

#include "gui_modal.h"
#include "gui_Mouse.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <functional>
#include <gtest/gtest.h>

// Helpers for driving the editor's modal dialogs from tests.
namespace EditorTest {

// Runs act on the next modal window, which must be a T, as soon as it is shown (from inside its
// event loop).
template <typename T>
void OnNextModal(std::function<void(T *)> act)
{
    HandleNextModal([act](QWidget *window) {
        T *typed = qobject_cast<T *>(window);
        EXPECT_NE(typed, nullptr) << "unexpected modal window " << window->metaObject()->className();
        if (typed)
            act(typed);
        else
            window->close();
    });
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

// Clicks the button with that text in the next message box and records the box's text.
inline void ClickInNextMessage(const QString &button, QString *text = nullptr)
{
    OnNextModal<QMessageBox>([button, text](QMessageBox *box) {
        if (text)
            *text = box->text();
        for (QAbstractButton *candidate : box->buttons()) {
            if (candidate->text() == button) {
                TestSupport::Click(candidate);
                return;
            }
        }
        ADD_FAILURE() << "no button " << qPrintable(button) << " in \"" << qPrintable(box->text()) << '"';
        box->reject();
    });
}

// Answers the question about unsaved changes that Close asks after edits: Discard.
inline void DiscardOnNextQuestion()
{
    ClickInNextMessage(QStringLiteral("Discard"));
}

template <typename T>
T *Child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QLatin1String(name));
}

} // namespace EditorTest
