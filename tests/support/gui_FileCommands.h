#pragma once

#include "gui_FileDialogs.h"
#include "gui_modal.h"

#include <QStringList>
#include <functional>

namespace GuiTestSupport {

// Triggers the action at a menu path of the window's menu bar ("&File", "&Import", ...); a test
// failure when there is none.
void TriggerMenuAction(QWidget &window, const QStringList &path);

// Triggers the command at a menu path and answers the file dialog it opens with path; next, when
// given, runs in the window of type T that follows.
template <class T>
void RunOnFile(QWidget &window, const QStringList &menuPath, const QString &path, std::function<void(T *)> next)
{
    HandleNextModalOf<QFileDialog>([path, next](QFileDialog *dialog) {
        if (next)
            HandleNextModalOf<T>(next, OtherModals::Pass);
        ChooseFile(dialog, path);
    }, OtherModals::Pass);
    TriggerMenuAction(window, menuPath);
}

inline void RunOnFile(QWidget &window, const QStringList &menuPath, const QString &path)
{
    RunOnFile<QWidget>(window, menuPath, path, nullptr);
}

// The same, for a command that then tells something: the message box's text, the box closed.
QString MessageOnFile(QWidget &window, const QStringList &menuPath, const QString &path);

} // namespace GuiTestSupport
