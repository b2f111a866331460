#include "gui_modal.h"

#include <QApplication>
#include <QDeadlineTimer>

namespace {

const int kPatienceMs = 60000;
const char kWatchName[] = "modal watch";

QWidget *TopModal()
{
    QWidget *popup = QApplication::activePopupWidget();
    return popup ? popup : QApplication::activeModalWidget();
}

void Retire(QTimer *watch)
{
    watch->stop();
    watch->deleteLater();
}

} // namespace

QPointer<QTimer> HandleNextModalThat(std::function<bool(QWidget *)> wanted, std::function<void(QWidget *)> handle,
                                     OtherModals others)
{
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setObjectName(QLatin1String(kWatchName));
    // A guarded pointer: a dialog made afresh where the one open now was is still the next one.
    const QPointer<QWidget> before = TopModal();
    const QDeadlineTimer deadline(kPatienceMs);
    QObject::connect(timer, &QTimer::timeout, timer, [=] {
        QWidget *modal = TopModal();
        if (modal && modal != before && modal->isVisible()) {
            const bool taken = !wanted || wanted(modal);
            if (modal != QApplication::activePopupWidget() && QApplication::activeWindow() != modal) {
                // Keys go to the focus widget, which a dialog has only once it is the active
                // window: on a loaded machine that can come a moment after it shows. A window
                // that closes before then was not the one the watch is for.
                if (taken || others == OtherModals::Fail)
                    modal->activateWindow();
            } else if (taken) {
                Retire(timer);
                handle(modal);
                return;
            } else if (others == OtherModals::Fail) {
                Retire(timer);
                ADD_FAILURE() << "unexpected modal window " << modal->metaObject()->className();
                modal->close();
                return;
            }
        }
        if (deadline.hasExpired())
            Retire(timer);
    });
    timer->start(10);
    return timer;
}

QPointer<QTimer> HandleNextModal(std::function<void(QWidget *)> handle)
{
    return HandleNextModalThat(nullptr, std::move(handle), OtherModals::Fail);
}

void CancelModalHandlers()
{
    const QList<QTimer *> watches = QCoreApplication::instance()->findChildren<QTimer *>(
        QLatin1String(kWatchName), Qt::FindDirectChildrenOnly);
    for (QTimer *watch : watches)
        Retire(watch);
}
