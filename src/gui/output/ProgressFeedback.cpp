/*
 * Wraps a modal progress dialog and one clock, started at construction, for work on either thread.
 * Work on the window's thread calls the Callback function or KeepAlive; work on a background task
 * is waited for in WaitFor. The dialog's own cancelled state is the shared answer to all three.
 */
#include "ProgressFeedback.h"

#include "support/BackgroundTask.h"

#include <QApplication>
#include <QTimer>
#include <climits>

CProgressFeedback::CProgressFeedback(const QString &label, QWidget *parent)
    : m_dialog(label, QStringLiteral("Cancel"), 0, 0, parent)
{
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setMinimumDuration(500);
    // Reaching the maximum would otherwise reset and hide the dialog while a later stage may still
    // follow.
    m_dialog.setAutoClose(false);
    m_dialog.setAutoReset(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_clock.start();
}

CProgressFeedback::~CProgressFeedback()
{
    QApplication::restoreOverrideCursor();
}

// The returned function holds this object's pointer, so it must not outlive it.
ExportProgress CProgressFeedback::Callback()
{
    return [this](qint64 done, qint64 total) {
        // A total unknown or beyond the bar's range shows as a busy bar.
        const bool known = total > 0 && total <= INT_MAX;
        m_dialog.setMaximum(known ? int(total) : 0);
        m_dialog.setValue(known ? int(qMin(done, total)) : 0);
        return !m_dialog.wasCanceled();
    };
}

void CProgressFeedback::SetStage(const QString &label)
{
    m_dialog.setLabelText(label);
    m_dialog.setMaximum(0);
    m_dialog.setValue(0);
}

// Time already spent counts: 200 ms after construction 300 ms remain, after 700 ms none.
int CProgressFeedback::UntilShown() const
{
    return int(qMax<qint64>(0, m_dialog.minimumDuration() - m_clock.elapsed()));
}

bool CProgressFeedback::KeepAlive()
{
    if (!m_dialog.isVisible() && UntilShown() == 0)
        m_dialog.show();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !m_dialog.wasCanceled();
}

bool CProgressFeedback::WaitFor(CBackgroundTask &task)
{
    const QMetaObject::Connection cancel =
        QObject::connect(&m_dialog, &QProgressDialog::canceled, &task, &CBackgroundTask::Cancel);
    // A Cancel pressed before the connection above sent its signal unheard, so it is passed on
    // here.
    if (m_dialog.wasCanceled())
        task.Cancel();
    QTimer show;
    show.setSingleShot(true);
    QObject::connect(&show, &QTimer::timeout, &m_dialog, [this] {
        if (!m_dialog.isVisible())
            m_dialog.show();
    });
    show.start(UntilShown());
    task.WaitHandlingEvents();
    QObject::disconnect(cancel);
    return !m_dialog.wasCanceled();
}
