#include "stats/StatisticsCommand.h"

#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "stats/StatisticsWindow.h"
#include "views/TopView.h"

void ShowStatistics(CCollectionDoc &doc, CMainFrame &frame)
{
    auto *window = frame.findChild<CStatisticsWindow *>();
    if (!window) {
        CTopView *list = &frame.List();
        window = new CStatisticsWindow(doc, [list] { return list->Caption(); }, &frame);
        // Every refresh of the list ends with its counts: after an edit, a delete, a search, a
        // folder, another catalog.
        QObject::connect(list, &CTopView::displayedCountChanged, window, &CStatisticsWindow::OnRefresh);
        QObject::connect(window, &CStatisticsWindow::filterChosen, list, [&doc, list](const ItemFilter &filter) {
            doc.SetFilter(filter);
            list->OnRefresh();
        });
    }
    window->show();
    window->raise();
    window->activateWindow();
}
