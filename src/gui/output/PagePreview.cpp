#include "PagePreview.h"

#include <QStringList>

PagePreview FirstPartOfPage(const QString &html, qsizetype maxLength)
{
    PagePreview preview;
    if (html.size() <= maxLength) {
        preview.html = html;
        return preview;
    }
    // The latest place before the limit where one block has ended or the next begins.
    qsizetype cut = -1;
    for (const char *mark : {"<hr", "<h1", "<h2", "<h3", "</table>", "</p>", "</div>", "</tr>", "<br"}) {
        const qsizetype at = html.lastIndexOf(QLatin1String(mark), maxLength, Qt::CaseInsensitive);
        if (at > 0)
            cut = qMax(cut, QLatin1String(mark).startsWith(QLatin1String("</")) ? at + qsizetype(qstrlen(mark)) : at);
    }
    if (cut <= 0)
        cut = maxLength;
    preview.html = html.left(cut);
    preview.html += QStringLiteral("<p><i>The preview shows the first part of the result; Print and Print Preview "
                                   "take all of it.</i></p></body></html>");
    preview.cut = true;
    return preview;
}
