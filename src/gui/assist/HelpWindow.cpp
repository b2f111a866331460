/*
 * Shows the manual in a text browser under a small toolbar. ShowPage checks that the manual is
 * there, reuses or replaces the one help window, and loads the page relative to the contents
 * address; ShowContents is the same call for the index. The window deletes itself when closed, so
 * ShowPage keeps it in a guarded pointer that turns null by itself.
 */
#include "HelpWindow.h"

#include "settings/ProgramInfo.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QPointer>
#include <QTextBrowser>
#include <QToolBar>
#include <QVBoxLayout>

// Without Qt::Window a widget with a parent would be drawn inside that parent.
CHelpWindow::CHelpWindow(const QUrl &contents, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_contents(contents)
{
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(CProgramInfo().m_strProductName + QStringLiteral(" Help"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_pBrowser = new QTextBrowser(this);
    m_pBrowser->setOpenExternalLinks(true);
    m_pBrowser->setAccessibleName(QStringLiteral("Help page"));

    auto *tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *back = tools->addAction(QIcon::fromTheme(QStringLiteral("go-previous")), QStringLiteral("&Back"));
    back->setShortcut(QKeySequence::Back);
    // Back and Forward start disabled and follow the browser's history through the signals
    // connected below.
    back->setEnabled(false);
    QAction *forward = tools->addAction(QIcon::fromTheme(QStringLiteral("go-next")), QStringLiteral("&Forward"));
    forward->setShortcut(QKeySequence::Forward);
    forward->setEnabled(false);
    QAction *home = tools->addAction(QIcon::fromTheme(QStringLiteral("go-home")), QStringLiteral("&Contents"));
    home->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));
    auto *close = new QAction(QStringLiteral("Close"), this);
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    // Close has no button, so it is added to the window itself; otherwise its shortcuts would not
    // work.
    addAction(close);
    connect(close, &QAction::triggered, this, &QWidget::close);
    connect(back, &QAction::triggered, m_pBrowser, &QTextBrowser::backward);
    connect(forward, &QAction::triggered, m_pBrowser, &QTextBrowser::forward);
    connect(home, &QAction::triggered, this, &CHelpWindow::GoToContents);
    connect(m_pBrowser, &QTextBrowser::backwardAvailable, back, &QAction::setEnabled);
    connect(m_pBrowser, &QTextBrowser::forwardAvailable, forward, &QAction::setEnabled);
    // The title is read once the new page is loaded, as it comes from that document.
    connect(m_pBrowser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(CProgramInfo().m_strProductName + QStringLiteral(" Help - ") + m_pBrowser->documentTitle()); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tools);
    layout->addWidget(m_pBrowser);
    resize(760, 560);
    // Comes after the connections, so that the first page already sets the title.
    GoToContents();
}

QString CHelpWindow::ContentsPath()
{
    // No separator is added, so the program folder has to end with one.
    return CProgramInfo().GetProgramDir() + QStringLiteral("help/index.htm");
}

void CHelpWindow::GoToContents()
{
    m_pBrowser->setSource(m_contents);
}

bool CHelpWindow::ShowContents(QWidget *parent)
{
    return ShowPage(QStringLiteral("index.htm"), parent);
}

bool CHelpWindow::ShowPage(const QString &page, QWidget *parent)
{
    static QPointer<CHelpWindow> s_window;
    const QString path = ContentsPath();
    if (!QFileInfo(path).isFile())
        return false;
    const QUrl contents = QUrl::fromLocalFile(path);
    // A window with another parent cannot be reused: if that parent lies behind a modal dialog,
    // the manual would take no input.
    if (!s_window || s_window->m_contents != contents || s_window->parentWidget() != parent) {
        if (s_window)
            s_window->close();
        s_window = new CHelpWindow(contents, parent);
    }
    // The page replaces the last part of the contents address: "settings.htm#preferences" leads to
    // help/settings.htm at that anchor. A new window has already loaded the contents, so Back
    // leads there.
    s_window->m_pBrowser->setSource(contents.resolved(QUrl(page)));
    s_window->show();
    s_window->raise();
    s_window->activateWindow();
    return true;
}
