#include "stats/StatisticsCommand.h"

#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "stats/StatisticsWindow.h"
#include "views/TopView.h"

#include <QPointer>
#include <memory>

namespace {

// Keeps the frame's statistics window and closes it with the frame. The window is not the
// frame's child: a window of the frame would stay in front of it and hide the list it filters.
class CStatisticsOwner final : public QObject
{
public:
    explicit CStatisticsOwner(QObject *frame) : QObject(frame) { setObjectName(QStringLiteral("statisticsOwner")); }
    std::unique_ptr<CStatisticsWindow> window;
};

} // namespace

void ShowStatistics(CCollectionDoc &doc, CMainFrame &frame)
{
    auto *owner = dynamic_cast<CStatisticsOwner *>(
        frame.findChild<QObject *>(QStringLiteral("statisticsOwner"), Qt::FindDirectChildrenOnly));
    if (!owner) {
        owner = new CStatisticsOwner(&frame);
        const QPointer<CTopView> list = &frame.List();
        owner->window = std::make_unique<CStatisticsWindow>(doc, [list] { return list ? list->Caption() : QString(); });
        // Every refresh of the list ends with its counts: after an edit, a delete, a search, a
        // folder, another catalog.
        QObject::connect(list, &CTopView::displayedCountChanged, owner->window.get(), &CStatisticsWindow::OnRefresh);
        QObject::connect(owner->window.get(), &CStatisticsWindow::filterChosen, list, [&doc, list](const ItemFilter &filter) {
            doc.SetFilter(filter);
            list->OnRefresh();
        });
    }
    CStatisticsWindow *window = owner->window.get();
    window->show();
    window->raise();
    window->activateWindow();
}
