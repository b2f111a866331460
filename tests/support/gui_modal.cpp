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
            if (wanted && !wanted(modal)) {
                if (others == OtherModals::Fail) {
                    Retire(timer);
                    ADD_FAILURE() << "unexpected modal window " << modal->metaObject()->className();
                    modal->close();
                    return;
                }
            } else if (modal != QApplication::activePopupWidget() && QApplication::activeWindow() != modal) {
                // Keys go to the focus widget, which a dialog has only once it is the active
                // window: on a loaded machine that can come a moment after it shows.
                modal->activateWindow();
            } else {
                Retire(timer);
                handle(modal);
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
