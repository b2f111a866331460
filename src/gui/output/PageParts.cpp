#include "PageParts.h"

#include <initializer_list>

namespace {

bool IsOneOf(QStringView name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names) {
        if (name.compare(QLatin1String(candidate), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool IsVoid(QStringView name)
{
    return IsOneOf(name, {"br", "hr", "img", "meta", "link", "input", "col", "area", "base", "basefont", "param",
                          "source", "track", "wbr", "embed"});
}

// Elements whose content is text, not markup.
bool IsRawText(QStringView name)
{
    return IsOneOf(name, {"script", "style", "textarea", "title", "xmp"});
}

// A part may begin with one of these; an open paragraph ends before one.
bool IsBlock(QStringView name)
{
    return IsOneOf(name, {"p", "h1", "h2", "h3", "h4", "h5", "h6", "hr", "table", "div", "ul", "ol", "dl", "pre",
                          "blockquote", "center", "address", "form", "section", "article"});
}

// What may be cut inside: blocks of blocks, bulleted lists between items, tables between rows.
// A numbered list is not: each part would count from one again.
bool HoldsBlocks(QStringView name)
{
    return IsOneOf(name, {"div", "center", "blockquote", "section", "article"});
}

bool CanCutInside(QStringView name)
{
    return HoldsBlocks(name) || IsOneOf(name, {"ul", "table", "tbody"});
}

struct Tag
{
    qsizetype start = -1;
    qsizetype end = -1;
    QStringView name;
    bool closing = false;
    bool empty = false; // a void element or one written as <x/>
};

// The next start or end tag at or after pos, past comments, declarations and a stray '<'.
Tag NextTag(QStringView html, qsizetype pos)
{
    while (true) {
        const qsizetype open = html.indexOf(u'<', pos);
        if (open < 0 || open + 1 >= html.size())
            return {};
        const QChar next = html.at(open + 1);
        if (next == u'!' || next == u'?') {
            const bool comment = html.mid(open, 4) == u"<!--";
            const qsizetype close = comment ? html.indexOf(u"-->", open + 4) : html.indexOf(u'>', open);
            if (close < 0)
                return {};
            pos = close + (comment ? 3 : 1);
            continue;
        }
        Tag tag;
        tag.closing = next == u'/';
        const qsizetype nameStart = open + (tag.closing ? 2 : 1);
        qsizetype at = nameStart;
        while (at < html.size() && (html.at(at).isLetterOrNumber() || html.at(at) == u'-' || html.at(at) == u':'))
            ++at;
        if (at == nameStart || !html.at(nameStart).isLetter()) {
            pos = open + 1;
            continue;
        }
        tag.name = html.mid(nameStart, at - nameStart);
        // The tag ends at the first '>' outside a quoted attribute value.
        QChar quote;
        QChar last;
        for (; at < html.size(); ++at) {
            const QChar c = html.at(at);
            if (!quote.isNull()) {
                if (c == quote) {
                    last = c;
                    quote = QChar();
                }
                continue;
            }
            if ((c == u'"' || c == u'\'') && last == u'=')
                quote = c;
            else if (c == u'>')
                break;
            else if (!c.isSpace())
                last = c;
        }
        if (at >= html.size())
            return {};
        tag.start = open;
        tag.end = at + 1;
        tag.empty = !tag.closing && (IsVoid(tag.name) || html.at(at - 1) == u'/');
        return tag;
    }
}

// Where the text of a script, style or the like ends.
qsizetype EndOfRawText(QStringView html, const Tag &tag)
{
    const qsizetype end = html.indexOf(QLatin1String("</") + tag.name.toString(), tag.end, Qt::CaseInsensitive);
    return end < 0 ? html.size() : end;
}

} // namespace

CPageParts::CPageParts(const QString &html, qsizetype partLength)
    : m_html(html), m_partLength(qMax<qsizetype>(1, partLength))
{
    const QStringView page(m_html);
    // The body begins after its start tag, or else where the first tag that is not the head's is.
    qsizetype pos = 0;
    for (Tag tag = NextTag(page, pos); tag.start >= 0; tag = NextTag(page, pos)) {
        if (!tag.closing && tag.name.compare(QLatin1String("body"), Qt::CaseInsensitive) == 0) {
            pos = tag.end;
            break;
        }
        if (!IsOneOf(tag.name, {"html", "head", "title", "meta", "link", "style", "script", "base", "basefont"}))
            break;
        pos = !tag.closing && IsRawText(tag.name) ? EndOfRawText(page, tag) : tag.end;
    }
    m_bodyStart = m_pos = pos;
    m_bodyEnd = m_html.lastIndexOf(QLatin1String("</body"), -1, Qt::CaseInsensitive);
    if (m_bodyEnd < m_bodyStart)
        m_bodyEnd = m_html.lastIndexOf(QLatin1String("</html"), -1, Qt::CaseInsensitive);
    if (m_bodyEnd < m_bodyStart)
        m_bodyEnd = m_html.size();
}

void CPageParts::Close(OpenList &open, QStringView name, qsizetype end) const
{
    qsizetype index = open.size() - 1;
    while (index >= 0 && open.at(index).name.compare(name, Qt::CaseInsensitive) != 0)
        --index;
    if (index < 0)
        return; // a stray end tag
    // A table's header rows, which every part that continues the table repeats.
    const Open &closed = open.at(index);
    if (index > 0 && closed.name.compare(QLatin1String("thead"), Qt::CaseInsensitive) == 0
        && open.at(index - 1).name.compare(QLatin1String("table"), Qt::CaseInsensitive) == 0
        && open.at(index - 1).headerStart < 0) {
        open[index - 1].headerStart = closed.tagStart;
        open[index - 1].headerEnd = end;
    }
    open.resize(index);
}

CPageParts::Cut CPageParts::FindCut() const
{
    const QStringView body = QStringView(m_html).left(m_bodyEnd);
    const qsizetype limit = m_pos + m_partLength;
    OpenList open = m_open;
    Cut cut;
    const auto top = [&open] { return open.isEmpty() ? QStringView(u"body") : open.constLast().name; };
    const auto cuttable = [&open] {
        for (const Open &element : open) {
            if (!CanCutInside(element.name))
                return false;
        }
        return true;
    };
    // Keeps the latest place up to the limit where a part may end, or else the first after it;
    // true once no later place can do.
    const auto consider = [&](qsizetype at) {
        if (at <= m_pos)
            return false;
        if (at <= limit || cut.at < 0)
            cut = {at, open};
        return at >= limit;
    };
    qsizetype pos = m_pos;
    // Whether the part holds more than the start tags of what it continues.
    bool content = false;
    for (Tag tag = NextTag(body, pos); tag.start >= 0; tag = NextTag(body, pos)) {
        content = content || !body.mid(pos, tag.start - pos).trimmed().isEmpty();
        pos = tag.end;
        if (tag.closing) {
            Close(open, tag.name, tag.end);
            content = true;
            continue;
        }
        // The end tags that may be left out, as a browser reads them.
        if (IsBlock(tag.name) && top().compare(QLatin1String("p"), Qt::CaseInsensitive) == 0)
            open.removeLast();
        if (IsOneOf(tag.name, {"tr", "thead", "tbody", "tfoot"})) {
            while (IsOneOf(top(), {"td", "th", "tr"}))
                open.removeLast();
        }
        if (IsOneOf(tag.name, {"td", "th"})) {
            while (IsOneOf(top(), {"td", "th"}))
                open.removeLast();
        }
        if (IsOneOf(tag.name, {"li", "dt", "dd"}) && IsOneOf(top(), {"li", "dt", "dd"}))
            open.removeLast();

        if (cuttable()) {
            const bool blocks = open.isEmpty() || HoldsBlocks(top());
            const bool list = top().compare(QLatin1String("ul"), Qt::CaseInsensitive) == 0;
            const bool before = blocks ? IsBlock(tag.name)
                                       : tag.name.compare(QLatin1String(list ? "li" : "tr"), Qt::CaseInsensitive) == 0;
            if (before && content && consider(tag.start))
                return cut;
            if (blocks && tag.name.compare(QLatin1String("br"), Qt::CaseInsensitive) == 0 && consider(tag.end))
                return cut;
        }
        content = content || !CanCutInside(tag.name);
        if (!tag.empty) {
            open.append({tag.name, tag.start, tag.end});
            if (IsRawText(tag.name))
                pos = EndOfRawText(body, tag);
        }
    }
    // The rest of the page fits, or has no place to cut it up to the limit.
    if (m_bodyEnd <= limit || cut.at < 0)
        return {m_bodyEnd, {}};
    return cut;
}

QString CPageParts::Next(QStringView epilogue)
{
    if (AtEnd())
        return {};
    const Cut cut = FindCut();
    const QStringView page(m_html);
    QString part;
    part.reserve(m_bodyStart + (cut.at - m_pos) + epilogue.size() + (m_html.size() - m_bodyEnd) + 1000);
    part += page.left(m_bodyStart);
    for (const Open &open : std::as_const(m_open)) {
        part += page.mid(open.tagStart, open.tagEnd - open.tagStart);
        if (open.headerStart >= 0)
            part += page.mid(open.headerStart, open.headerEnd - open.headerStart);
    }
    part += page.mid(m_pos, cut.at - m_pos);
    for (auto open = cut.open.crbegin(); open != cut.open.crend(); ++open)
    {
        part += QLatin1String("</");
        part += open->name;
        part += QLatin1Char('>');
    }
    part += epilogue;
    part += page.mid(m_bodyEnd);
    m_pos = cut.at;
    m_open = cut.open;
    return part;
}
