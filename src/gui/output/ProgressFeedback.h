#pragma once

#include "output/XmlExport.h"

#include <QElapsedTimer>
#include <QProgressDialog>

class CBackgroundTask;

// The progress of a long export in a modal progress dialog with Cancel. It shows only when the
// work takes a while, and keeps the window painted meanwhile.
class CProgressFeedback final
{
public:
    CProgressFeedback(const QString &label, QWidget *parent);
    ~CProgressFeedback();

    // What the core calls as the export goes on; false once the user cancelled.
    ExportProgress Callback();
    bool WasCancelled() const { return m_dialog.wasCanceled(); }
    // The next stage of the work, shown as a busy bar.
    void SetStage(const QString &label);
    // A new line over the same bar.
    void SetLabel(const QString &label) { m_dialog.setLabelText(label); }
    // Keeps the dialog answering while other work runs (shown once it has taken a while);
    // false once the user cancelled.
    bool KeepAlive();
    // Keeps the dialog answering until the task's work has ended (shown once it has taken a
    // while); Cancel cancels the task. False once the user cancelled.
    bool WaitFor(CBackgroundTask &task);

private:
    int UntilShown() const; // milliseconds, 0 when the dialog is to show now
    QProgressDialog m_dialog;
    QElapsedTimer m_clock;
};
