#pragma once

#include <QString>

// The dialog's preview of a list page: the first rows only, so a long list opens and follows
// each change at once. The whole page is what gets printed and saved.
struct ListPreview
{
    QString html;
    qsizetype rows = 0; // the item rows of the whole page
    bool cut = false;   // html holds fewer rows than the page
};

// Keeps the header row and at most maxRows item rows of a page written by WriteHtmlTable, and
// then says how many rows the page has.
ListPreview CutListPage(const QString &page, int maxRows);
