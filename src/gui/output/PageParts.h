#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

// A long generated page cut into parts that each lay out as a page of their own, so neither the
// screen nor the printer holds a document of all of it. The cuts fall between the body's blocks,
// also inside a division, a bulleted list or a table (between its rows) that runs longer than a
// part. Each part carries the page's head (its styles), opens again what it continues (a table
// with its header rows, so they head every printed page as before) and closes what it leaves
// open. A block that cannot be cut stays whole, in a part longer than asked.
class CPageParts
{
public:
    CPageParts(const QString &html, qsizetype partLength);

    bool AtEnd() const { return m_pos >= m_bodyEnd; }
    // The next part as a page of its own, with epilogue at the end of its body.
    QString Next(QStringView epilogue = {});
    // How far into the page the parts so far have gone.
    qsizetype Done() const { return m_pos; }

private:
    // An element open at a cut: its name, its start tag and, for a table, its header rows.
    struct Open
    {
        QStringView name;
        qsizetype tagStart = 0;
        qsizetype tagEnd = 0;
        qsizetype headerStart = -1;
        qsizetype headerEnd = -1;
    };
    using OpenList = QVector<Open>;

    // Where the next part starts, and what is open there.
    struct Cut
    {
        qsizetype at = -1;
        OpenList open;
    };

    Cut FindCut() const;
    void Close(OpenList &open, QStringView name, qsizetype end) const;

    QString m_html;
    qsizetype m_partLength;
    qsizetype m_bodyStart = 0;
    qsizetype m_bodyEnd = 0;
    qsizetype m_pos = 0;
    OpenList m_open; // what is open at m_pos
};
