#pragma once

#include <QUrl>
#include <QWidget>

class QTextBrowser;

// The program's manual (the HTML pages in the program folder's help/) in a window of its own,
// with Back, Forward and Contents. Links to the web and mail open in the desktop's programs.
class CHelpWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit CHelpWindow(const QUrl &contents, QWidget *parent = nullptr);

    // Help › Contents: shows the manual at its index, reusing the open help window. Returns false,
    // showing nothing, when the manual is not installed.
    static bool ShowContents(QWidget *parent);
    // The same at one page of the manual ("search.htm", "settings.htm#preferences"). The window
    // belongs to parent, so that it takes input while parent is modal and closes with it.
    static bool ShowPage(const QString &page, QWidget *parent);
    static QString ContentsPath();

    QTextBrowser *Browser() const { return m_pBrowser; }

    void GoToContents();

private:
    QUrl m_contents;
    QTextBrowser *m_pBrowser = nullptr;
};
