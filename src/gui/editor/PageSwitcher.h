#pragma once

#include <QObject>

class QListWidget;
class QStackedWidget;
class QWidget;

// A list of page names beside the pages it shows. Moving in the list (Up, Down, a click) shows
// the page and leaves the keyboard in the list, so arrow keys never edit a field;
// Ctrl+PgDn/Ctrl+Tab and Ctrl+PgUp/Ctrl+Shift+Tab switch pages from anywhere in the window and
// put the focus in the page's first field, unchanged.
class CPageSwitcher final : public QObject
{
    Q_OBJECT

public:
    CPageSwitcher(QListWidget *list, QStackedWidget *pages, QWidget *window);

    void AddPage(QWidget *page, const QString &name);
    // Shows the page and gives it the focus (its focus proxy is its first field).
    void ShowPage(QWidget *page);

private:
    void Step(int by);

    QListWidget *m_pList;
    QStackedWidget *m_pPages;
};
