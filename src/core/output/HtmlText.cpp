/*
 * Escapes text for HTML and builds the error page from it. AppendHtmlEscaped does the work, adding
 * to the caller's string; HtmlEscape starts a new one, and HtmlErrorPage passes both its texts
 * through that before setting them between fixed tags.
 */
#include "HtmlText.h"

void AppendHtmlEscaped(QString &out, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default:
            // A carriage return is dropped here too, so a CR LF line end comes out as LF alone.
            if ((c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
                || (c.unicode() >= 0x7F && c.unicode() <= 0x9F)) {
                // Control characters (C0, DEL, C1) have no meaning in a page and trouble some readers.
            } else if (c.unicode() < 0x80) {
                out += c;
            } else {
                char32_t code = c.unicode();
                // A surrogate pair becomes one reference, and the increment skips its second half:
                // D83D DE00 gives the number 128512.
                if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                    code = QChar::surrogateToUcs4(c, text.at(++i));
                out += QLatin1String("&#") + QString::number(uint(code)) + QLatin1Char(';');
            }
        }
    }
}

QString HtmlEscape(const QString &text)
{
    QString out;
    out.reserve(text.size());
    AppendHtmlEscaped(out, text);
    return out;
}

QString HtmlErrorPage(const QString &sentence, const QString &details)
{
    QString page = QStringLiteral(
        "<html><head><title>The page cannot be shown</title></head>\n"
        "<body style=\"font-family: sans-serif; font-size: 10pt\">\n"
        "<h3 style=\"color: #b00000\">The page cannot be shown</h3>\n<p>");
    page += HtmlEscape(sentence);
    page += QStringLiteral("</p>\n");
    // Blank details leave out the whole block, not just its text.
    if (!details.trimmed().isEmpty())
        page += QStringLiteral("<pre>") + HtmlEscape(details.trimmed()) + QStringLiteral("</pre>\n");
    page += QStringLiteral("</body></html>\n");
    return page;
}
