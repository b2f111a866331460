/*
 * Shows messages and yes/no questions as modal boxes titled with the product name, and puts up a
 * wait cursor for blocking calls. The boxes are widgets, so ShowMessage and AskYesNo belong on the
 * GUI thread and return only when the box is closed. ShowBusyWait may be called from a worker,
 * where it does nothing.
 */
#include "MessageBoxSink.h"

#include "settings/ProgramInfo.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

namespace {

QString Caption()
{
    return theProgramInfo.m_strProductName;
}

} // namespace

void CMessageBoxSink::ShowMessage(MessageKind kind, const QString &text)
{
    QWidget *owner = QApplication::activeWindow();
    switch (kind) {
    case MessageKind::Information:
    case MessageKind::Question:
        QMessageBox::information(owner, Caption(), text);
        break;
    case MessageKind::Warning:
        QMessageBox::warning(owner, Caption(), text);
        break;
    case MessageKind::Error:
        QMessageBox::critical(owner, Caption(), text);
        break;
    }
}

bool CMessageBoxSink::AskYesNo(const QString &text)
{
    // Enter answers Yes, as the default button; closing the box with Esc counts as No.
    return QMessageBox::question(QApplication::activeWindow(), Caption(), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
        == QMessageBox::Yes;
}

void CMessageBoxSink::ShowBusyWait()
{
    // Only the window's own thread waits under the cursor; a worker's wait blocks nobody.
    if (QThread::currentThread() != qApp->thread())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Each call adds one cursor and queues one restore, so repeated calls during the same wait
    // stay balanced.
    QTimer::singleShot(0, qApp, [] { QApplication::restoreOverrideCursor(); });
}
