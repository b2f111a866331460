#pragma once

#include <QString>

// The on-screen preview of a long generated page: its first part only, cut where a block ends,
// with a line that says so; laying out tens of thousands of posts for the screen would take
// minutes and gigabytes. Printing takes the whole page.
struct PagePreview
{
    QString html;
    bool cut = false;
};

PagePreview FirstPartOfPage(const QString &html, qsizetype maxLength);
