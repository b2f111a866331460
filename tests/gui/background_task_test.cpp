/*
 * Checks what owners of a background task rely on: the work runs on a thread of its own, its
 * reports arrive on the owner's thread, cancelling only sets a flag that the work has to poll, and
 * joining or destroying the task waits for the work. Loops on flags, not fixed sleeps, hold the
 * work open, so the order of events is forced. Signals need the owner's event loop, hence the
 * calls that handle events before signals are counted.
 */
#include "support/BackgroundTask.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

// An upper limit, not a delay: a wait ends as soon as the signal arrives.
constexpr int kPatienceMs = 20000;

// For the work: polls the cancel flag as long work does, until it is set.
void RunUntilCancelled(const CBackgroundTask &task)
{
    while (!task.CancelFlag()->load())
        QThread::yieldCurrentThread();
}

} // namespace

TEST(BackgroundTaskTest, ReportsArriveOnTheOwnersThreadInOrderAndBeforeTheEnd)
{
    CBackgroundTask task;
    QStringList seen;
    bool onOwnersThread = true;
    // Naming task as the context ties the lambda to the thread task lives on. Without it, a signal
    // emitted by the worker would call the lambda on the worker's thread.
    QObject::connect(&task, &CBackgroundTask::statusChanged, &task, [&](const QString &text) {
        onOwnersThread = onOwnersThread && QThread::currentThread() == qApp->thread();
        seen << text;
    });
    QObject::connect(&task, &CBackgroundTask::progressed, &task, [&](qint64 done, qint64 total) {
        onOwnersThread = onOwnersThread && QThread::currentThread() == qApp->thread();
        seen << QStringLiteral("%1/%2").arg(done).arg(total);
    });
    QObject::connect(&task, &CBackgroundTask::finished, &task, [&] { seen << QStringLiteral("end"); });
    // Written by the work and read only after the work has ended, so it needs no atomic.
    int made = 0;
    task.Start([&] {
        task.ReportStatus(QStringLiteral("first"));
        for (int i = 1; i <= 3; ++i)
            task.ReportProgress(i, 3);
        made = 42;
    });
    EXPECT_TRUE(task.IsRunning());
    task.WaitHandlingEvents();
    EXPECT_FALSE(task.IsRunning());
    EXPECT_TRUE(onOwnersThread);
    EXPECT_EQ(seen, QStringList({QStringLiteral("first"), QStringLiteral("1/3"), QStringLiteral("2/3"),
                                 QStringLiteral("3/3"), QStringLiteral("end")}));
    EXPECT_EQ(made, 42);
}

// The window's thread keeps handling events while the work runs: here the work ends only
// once a timer on the window's thread has fired.
TEST(BackgroundTaskTest, TheOwnersThreadGoesOnWhileTheWorkRuns)
{
    CBackgroundTask task;
    std::atomic_bool timerFired{false};
    QTimer::singleShot(10, &task, [&] { timerFired = true; });
    QSignalSpy finished(&task, &CBackgroundTask::finished);
    task.Start([&] {
        // The second condition lets the loop end if the timer never fires: the wait below gives
        // up, and the destructor cancels the work instead of waiting for ever.
        while (!timerFired && !task.IsCancelled())
            QThread::yieldCurrentThread();
    });
    EXPECT_TRUE(finished.wait(kPatienceMs));
    EXPECT_TRUE(timerFired);
    EXPECT_FALSE(task.IsCancelled());
}

TEST(BackgroundTaskTest, CancelReachesTheWorkAndTheNextWorkStartsUncancelled)
{
    CBackgroundTask task;
    bool sawCancel = false;
    task.Start([&] {
        RunUntilCancelled(task);
        sawCancel = true;
    });
    task.Cancel();
    task.WaitHandlingEvents();
    EXPECT_TRUE(sawCancel);
    // The flag outlasts the cancelled work; it is the next Start that has to clear it.
    EXPECT_TRUE(task.IsCancelled());

    // Begins as true, so the check fails too if the work never ran.
    bool cancelledAtStart = true;
    task.Start([&] { cancelledAtStart = task.IsCancelled(); });
    task.WaitHandlingEvents();
    EXPECT_FALSE(cancelledAtStart);
}

TEST(BackgroundTaskTest, GoingAwayCancelsAndWaitsForTheWork)
{
    // Set only after the loop has seen the cancel, so true right after the block proves that the
    // destructor both cancelled and waited.
    auto ended = std::make_shared<std::atomic_bool>(false);
    {
        CBackgroundTask task;
        task.Start([&task, ended] {
            RunUntilCancelled(task);
            *ended = true;
        });
    }
    EXPECT_TRUE(*ended);
}

// A work joined has ended for its owner: its queued end must not reach the next work's
// listeners as theirs.
TEST(BackgroundTaskTest, AJoinedWorkSendsNoEnd)
{
    CBackgroundTask task;
    QSignalSpy finished(&task, &CBackgroundTask::finished);
    task.Start([] {});
    task.Join();
    EXPECT_FALSE(task.IsRunning());
    // Keeps the second work running while events are handled, so an end signal counted in that
    // time could only come from the first.
    std::atomic_bool release{false};
    task.Start([&release] {
        while (!release)
            QThread::yieldCurrentThread();
    });
    // The joined thread's end was queued before Join returned.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 0);
    EXPECT_TRUE(task.IsRunning());
    release = true;
    EXPECT_TRUE(finished.wait(kPatienceMs));
    EXPECT_EQ(finished.count(), 1);
}
