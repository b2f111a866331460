#pragma once

#include <QString>

// How far a page may go before a viewer's layout runs away with it: tables within tables cost
// twice as much with each level, and deep nesting or a great many elements cost more than a
// window can wait for. Zero leaves a measure unbounded.
struct PageBounds
{
    int maxTableDepth = 0;
    int maxDepth = 0;
    qint64 maxElements = 0;
};

// Why the HTML page goes beyond the bounds, as a sentence; empty when it is within them. Reads
// the tags as a viewer does: end tags that close nothing are passed over, and a paragraph, list
// item, table row or cell ends where the next one of its kind starts.
QString PageBeyondBounds(const QString &html, const PageBounds &bounds);
