#include "ListPreview.h"

namespace {

// Values in the page are escaped, so every row end is a row end of the table.
const QLatin1String kRowEnd("</TR>");

} // namespace

ListPreview CutListPage(const QString &page, int maxRows)
{
    ListPreview preview;
    preview.rows = qMax<qsizetype>(0, page.count(kRowEnd) - 1);
    if (preview.rows <= maxRows) {
        preview.html = page;
        return preview;
    }
    qsizetype end = page.indexOf(kRowEnd); // the header row
    for (int row = 0; row < maxRows; ++row)
        end = page.indexOf(kRowEnd, end + kRowEnd.size());
    preview.html = page.left(end + kRowEnd.size());
    preview.html += QStringLiteral("</TABLE><P>The preview shows the first %1 of %2 posts; Print and Save As take "
                                   "them all.</P></BODY>\n</HTML>")
                        .arg(maxRows)
                        .arg(preview.rows);
    preview.cut = true;
    return preview;
}
