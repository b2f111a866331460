/*
 * Turns the text of a CDDB query reply into a list of matches. The status code picks the layout,
 * and ParseMatchLine then cuts each candidate line at its runs of spaces.
 */
#include "FreedbQuery.h"

#include "CddbText.h"

namespace {

qsizetype SkipSpaces(const QString &text, qsizetype i)
{
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    return i;
}

} // namespace

bool ParseMatchLine(const QString &line, CFreedbMatch &match)
{
    const qsizetype categoryEnd = line.indexOf(QLatin1Char(' '));
    if (categoryEnd < 0)
        return false;
    const qsizetype idStart = SkipSpaces(line, categoryEnd);
    if (idStart >= line.size())
        return false;
    const qsizetype idEnd = line.indexOf(QLatin1Char(' '), idStart);
    if (idEnd < 0)
        return false;
    const qsizetype titleStart = SkipSpaces(line, idEnd);
    if (titleStart >= line.size())
        return false;

    // The 200 case passes the whole rest of the body, so the title has to stop at the first line
    // end.
    QString discTitle = line.mid(titleStart);
    qsizetype cut = discTitle.indexOf(QLatin1String("\r\n"));
    if (cut < 0)
        cut = discTitle.indexOf(QLatin1Char('\n'));
    if (cut >= 0)
        discTitle.truncate(cut);

    // Written only once the checks above have passed, so a refused line leaves match unchanged.
    match.category = line.left(categoryEnd);
    match.discId = Cddb::ToHex(QStringView(line).mid(idStart, idEnd - idStart));
    const qsizetype slash = discTitle.indexOf(QLatin1Char('/'));
    if (slash < 0) {
        match.artist.clear();
        match.title = discTitle;
    } else {
        match.artist = discTitle.left(slash).trimmed();
        match.title = discTitle.mid(slash + 1).trimmed();
    }
    return true;
}

bool ParseQueryReply(const QString &body, CFreedbMatchArray &matches)
{
    matches.clear();
    const int status = Cddb::ReplyStatus(body);
    if (status >= 210 && status <= 219) {
        const QStringList lines = Cddb::SplitLines(body);
        // Index 0 is the status line; a line that does not parse is skipped without failing the
        // reply.
        for (qsizetype i = 1; i < lines.size(); ++i) {
            CFreedbMatch match;
            if (ParseMatchLine(lines[i], match))
                matches.append(match);
        }
        return !matches.isEmpty();
    }
    if (status == 200 && body.size() > 5) {
        CFreedbMatch match;
        // Drops the three digits and the space: "200 rock 1a2b3c4d A / B" becomes "rock 1a2b3c4d A
        // / B".
        if (ParseMatchLine(body.mid(4), match)) {
            matches.append(match);
            return true;
        }
    }
    return false;
}
