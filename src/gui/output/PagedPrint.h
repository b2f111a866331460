#pragma once

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

// A generated page, however long, printed and previewed in parts (see CPageParts): each part is
// laid out on a thread of its own in a document of its own, painted page by page with the page
// numbers running on across the parts, and freed before the next. The progress dialog names the
// page being printed; Cancel answers between pages and while a part is laid out. Each part
// begins on a new page.
class CPagedPrint final
{
public:
    enum Outcome {
        Printed,
        NotStarted, // the print dialog was closed
        Stopped,    // cancelled, or failed (and said so)
    };

    // About 35 posts of the shipped print template, some fifteen pages: a part is laid out in a
    // fraction of a second, within which Cancel answers.
    static constexpr qsizetype kPartLength = 100000;

    // folders: where the page's images with plain names are, as its browser finds them.
    CPagedPrint(const QString &html, const QStringList &folders, qsizetype partLength = kPartLength);

    // The print dialog, then the page on the chosen printer (the program's shared one).
    Outcome Print(QWidget *parent) const;
    // The print preview window over the page (it can print from there too).
    void Preview(QWidget *parent) const;
    // The page on this printer as it is set up; progress and failures show over parent. A print
    // to a PDF file that does not finish leaves what that file held before.
    Outcome PrintOn(QPrinter &printer, QWidget *parent) const;

private:
    QString m_html;
    QStringList m_folders;
    qsizetype m_partLength;
};
