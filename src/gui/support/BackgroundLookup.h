#pragma once

#include "support/BackgroundTask.h"
#include "support/DeferredSink.h"

#include <QProgressDialog>
#include <QString>
#include <functional>

class QWidget;

// One lookup run off the user-interface thread behind a modal progress dialog with Cancel: the
// window keeps painting, the worker's status texts reach the dialog, questions to the user are
// asked on the user-interface thread, and what the worker would tell the user is shown once it
// has ended.
class CBackgroundLookup
{
public:
    CBackgroundLookup(QWidget *parent, const QString &title, const QString &firstStatus);
    CBackgroundLookup(const CBackgroundLookup &) = delete;
    CBackgroundLookup &operator=(const CBackgroundLookup &) = delete;

    const std::atomic_bool *CancelFlag() const { return m_task.CancelFlag(); }
    bool IsCancelled() const { return m_task.IsCancelled(); }
    // Where the worker's messages wait until the lookup has ended.
    IMessageSink &Sink() { return m_sink; }
    // For the worker: each text goes to the progress dialog and to onStatus, on the UI thread.
    // One onStatus a lookup.
    std::function<void(const QString &)> StatusCallback(std::function<void(const QString &)> onStatus);
    // For the worker: runs ask (given the progress dialog as the parent) on the user-interface
    // thread and gives its answer; -1 at once when the lookup is being cancelled.
    int AskOnUiThread(const std::function<int(QWidget *parent)> &ask);
    // Runs work on a thread of its own until it ends. False when the user cancelled.
    bool Run(const std::function<void()> &work);

private:
    QProgressDialog m_progress;
    std::function<void(const QString &)> m_onStatus;
    CDeferredSink m_sink;
    CBackgroundTask m_task; // last: its thread ends before the rest goes
};
