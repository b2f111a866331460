// The main window's state on screen: its placement kept across sessions, the list filled once
// the window shows, the panes' shares on every resize.
#include "MainFrame.h"

#include "document/CollectionDoc.h"
#include "settings/Settings.h"
#include "support/ScreenFit.h"
#include "views/LeftView.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QTimer>
#include <QWindow>

void CMainFrame::RestorePlacement()
{
    const CSettings::WindowPos pos = m_doc.Settings().WindowPlacement();
    if (pos.left == 0 && pos.top == 0 && pos.right == 0 && pos.bottom == 0) {
        const QRect screen = QGuiApplication::primaryScreen()
            ? QGuiApplication::primaryScreen()->geometry()
            : QRect(0, 0, 800, 600);
        const bool small = screen.width() == 800 && screen.height() == 600;
        setGeometry(small ? 0 : (screen.width() - 800) / 2, small ? 0 : (screen.height() - 570) / 2,
                    800, 570);
    } else {
        setGeometry(FitOntoScreen(QRect(pos.left, pos.top, pos.right - pos.left, pos.bottom - pos.top)));
    }
    m_nTreeWidth = qMax(10, pos.treeWidth);
    m_wndSplitter->setSizes({m_nTreeWidth, qMax(10, width() - m_nTreeWidth)});
    m_bSplitterCreated = true;
}

void CMainFrame::SavePlacement()
{
    // A minimised window keeps the placement saved last time.
    if (isMinimized())
        return;
    const QRect normal = isMaximized() || isFullScreen() ? normalGeometry() : geometry();
    CSettings::WindowPos pos;
    pos.left = normal.left();
    pos.top = normal.top();
    pos.right = normal.left() + normal.width();
    pos.bottom = normal.top() + normal.height();
    pos.cmd = isMaximized() ? 3 : 1;
    const QList<int> sizes = m_wndSplitter->sizes();
    pos.treeWidth = !sizes.isEmpty() && sizes.constFirst() > 0 ? sizes.constFirst() : m_nTreeWidth;
    m_doc.Settings().SetWindowPlacement(pos);
}

void CMainFrame::ShowWithPlacement()
{
    if (m_doc.Settings().WindowPlacement().cmd == 3)
        showMaximized();
    else
        show();
}

void CMainFrame::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (event->spontaneous())
        return;
    UpdateCommandState();
    // The list shows the whole collection each time the window is shown. Listing a large
    // catalog takes a while, so the window comes up at once with the list marked as loading,
    // and the list fills once the window is on screen.
    if (m_bFillPending)
        return;
    m_bFillPending = true;
    m_nExposeWaits = 0;
    m_pReady->setText(QStringLiteral("Loading..."));
    QTimer::singleShot(0, this, &CMainFrame::FillListWhenShown);
}

void CMainFrame::FillListWhenShown()
{
    // The window system shows the window a moment after show(); the fill blocks until the
    // rows are in, so it waits for that (a little while at most).
    QWindow *window = windowHandle();
    if (isVisible() && window && !window->isExposed() && ++m_nExposeWaits < 50) {
        QTimer::singleShot(10, this, &CMainFrame::FillListWhenShown);
        return;
    }
    m_bFillPending = false;
    if (isVisible()) {
        repaint(); // the frame, the tree and "Loading..." are drawn before the fill starts
        m_pTree->OnSelectFolder(FOLDER_ALL);
    }
    m_pReady->setText(QStringLiteral("Ready"));
}

void CMainFrame::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (!m_bSplitterCreated)
        return;
    // The list and the detail pane share the height equally after every resize.
    const int half = qMax(10, m_wndSplitter2->height() / 2);
    m_wndSplitter2->setSizes({half, half});
}
