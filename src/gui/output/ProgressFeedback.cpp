/*
 * Keeps a modal progress dialog and the wait cursor up for as long as the object lives, while the
 * job itself calls in through Callback or KeepAlive.
 */
#include "ProgressFeedback.h"

#include <QApplication>
#include <climits>

CProgressFeedback::CProgressFeedback(const QString &label, QWidget *parent)
    : m_dialog(label, QStringLiteral("Cancel"), 0, 0, parent)
{
    m_dialog.setWindowModality(Qt::WindowModal);
    m_dialog.setMinimumDuration(500);
    m_dialog.setAutoClose(false);
    m_dialog.setAutoReset(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_clock.start();
}

CProgressFeedback::~CProgressFeedback()
{
    // Override cursors form a stack, so this takes off exactly the one the constructor put on.
    QApplication::restoreOverrideCursor();
}

ExportProgress CProgressFeedback::Callback()
{
    return [this](qint64 done, qint64 total) {
        // A total unknown or beyond the bar's range shows as a busy bar.
        const bool known = total > 0 && total <= INT_MAX;
        // A maximum equal to the minimum of 0 is Qt's busy bar. With a known total of 100, a done
        // of 150 is shown as 100.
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

bool CProgressFeedback::KeepAlive()
{
    // Time counts from construction and not from the current stage, so several short stages
    // together still bring the dialog up after 500 ms.
    if (!m_dialog.isVisible() && m_clock.elapsed() >= m_dialog.minimumDuration())
        m_dialog.show();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !m_dialog.wasCanceled();
}
