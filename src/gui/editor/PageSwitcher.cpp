/*
 * Ties a list of names to a stack of pages: the list's current row sets the page shown, and
 * shortcuts step through the rows. Pages are added to both widgets together, so a page's index in
 * the stack is also its row.
 */
#include "PageSwitcher.h"

#include <QKeySequence>
#include <QListWidget>
#include <QShortcut>
#include <QStackedWidget>

CPageSwitcher::CPageSwitcher(QListWidget *list, QStackedWidget *pages, QWidget *window)
    : QObject(window), m_pList(list), m_pPages(pages)
{
    connect(m_pList, &QListWidget::currentRowChanged, m_pPages, &QStackedWidget::setCurrentIndex);
    const auto bind = [this, window](const QList<QKeySequence> &keys, int by) {
        auto *shortcut = new QShortcut(window);
        shortcut->setKeys(keys);
        connect(shortcut, &QShortcut::activated, this, [this, by] { Step(by); });
    };
    bind({QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Tab)}, 1);
    bind({QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)}, -1);
}

void CPageSwitcher::AddPage(QWidget *page, const QString &name)
{
    m_pPages->addWidget(page);
    m_pList->addItem(name);
}

void CPageSwitcher::ShowPage(QWidget *page)
{
    const int row = m_pPages->indexOf(page);
    if (row < 0)
        return;
    m_pList->setCurrentRow(row);
    page->setFocus(Qt::OtherFocusReason);
}

void CPageSwitcher::Step(int by)
{
    const int count = m_pPages->count();
    if (count == 0)
        return;
    // Adding count keeps the remainder from going negative: of 5 pages, stepping back from row 0
    // gives 4, and stepping on from 4 gives 0.
    const int row = (qMax(0, m_pList->currentRow()) + by + count) % count;
    ShowPage(m_pPages->widget(row));
}
