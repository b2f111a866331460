/*
 * Polls the active modal widget from a repeating timer, which still fires inside a box's own event
 * loop while the test is blocked there.
 */
#include "gui_UnansweredBoxGuard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Handlers answer within milliseconds of a box becoming active; a box left this long has none.
constexpr int kUnansweredMs = 10000;

} // namespace

void InstallUnansweredBoxGuard()
{
    auto *timer = new QTimer(QCoreApplication::instance());
    // The lambda keeps this state between ticks; the guarded pointer clears when its box is
    // destroyed, so a new box at the same address gets its own full wait.
    auto seen = std::make_shared<QPointer<QMessageBox>>();
    auto since = std::make_shared<QElapsedTimer>();
    QObject::connect(timer, &QTimer::timeout, [seen, since] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            *seen = nullptr;
            return;
        }
        if (*seen != box) {
            *seen = box;
            since->start();
            return;
        }
        if (since->elapsed() < kUnansweredMs)
            return;
        ADD_FAILURE() << "a message box that no handler answered: \"" << box->text().toStdString() << "\"";
        *seen = nullptr;
        box->reject();
    });
    timer->start(100);
}
