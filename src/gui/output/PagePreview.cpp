/*
 * Reduces a generated page to its first part for the screen; a page of at most maxLength
 * characters comes back unchanged.
 */
#include "PagePreview.h"

#include "PageParts.h"

PagePreview FirstPartOfPage(const QString &html, qsizetype maxLength)
{
    PagePreview preview;
    preview.html = html;
    if (html.size() <= maxLength)
        return preview;
    CPageParts parts(html, maxLength);
    const QString first = parts.Next(u"<p><i>The preview shows the first part of the result; Print and Print Preview "
                                     u"take all of it.</i></p>");
    // A page without a place to cut it shows whole.
    if (!parts.AtEnd()) {
        // The note is already inside first, so it is used only when more remains.
        preview.html = first;
        preview.cut = true;
    }
    return preview;
}
