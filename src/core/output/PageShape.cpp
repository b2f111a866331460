/*
 * Measures how deeply a page nests and how many elements it has, without building a tree.
 * CShapeReader goes from one "<" to the next and keeps a stack of open element names, whose size
 * is the current depth. Open and Close change the stack, Read records the greatest values, and
 * PageBeyondBounds turns the first bound passed into a sentence.
 */
#include "PageShape.h"

#include <QStringView>
#include <QVector>

namespace {

// Elements that never have content, so they never nest anything.
bool IsVoid(QStringView name)
{
    static const char *const kVoid[] = {"area", "base", "br", "col", "embed", "hr", "img", "input",
                                        "link", "meta", "param", "source", "track", "wbr"};
    for (const char *v : kVoid) {
        if (name.compare(QLatin1String(v), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Elements a viewer ends when the next one of the same kind starts.
bool EndsAtNextOfItsKind(QStringView name)
{
    static const char *const kSelfEnding[] = {"p", "li", "tr", "td", "th", "dt", "dd", "option"};
    for (const char *v : kSelfEnding) {
        if (name.compare(QLatin1String(v), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool IsTable(QStringView name)
{
    return name.compare(QLatin1String("table"), Qt::CaseInsensitive) == 0;
}

bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char(':') || c == QLatin1Char('_');
}

// The greatest depths seen so far, not the current ones, and the number of elements started.
struct Shape
{
    int tableDepth = 0;
    int depth = 0;
    qint64 elements = 0;
};

class CShapeReader
{
public:
    explicit CShapeReader(const QString &html) : m_html(html) {}

    // Reads until the end or until a bound is passed.
    Shape Read(const PageBounds &bounds)
    {
        Shape most;
        // Tag looks at the character after "<", so one that ends the text is not read.
        for (qsizetype at = m_html.indexOf(QLatin1Char('<')); at >= 0 && at + 1 < m_html.size();
             at = m_html.indexOf(QLatin1Char('<'), at + 1)) {
            at = Tag(at);
            most.tableDepth = qMax(most.tableDepth, m_nTables);
            most.depth = qMax(most.depth, int(m_open.size()));
            most.elements = m_nElements;
            // Stopping here spares reading the rest of a huge page. The shape is then incomplete,
            // but it already shows which bound was passed.
            if (Beyond(most, bounds))
                break;
        }
        return most;
    }

    static bool Beyond(const Shape &shape, const PageBounds &bounds)
    {
        // A value equal to its bound is still within it: with maxDepth 100, depth 100 passes and
        // 101 does not.
        return (bounds.maxTableDepth > 0 && shape.tableDepth > bounds.maxTableDepth)
            || (bounds.maxDepth > 0 && shape.depth > bounds.maxDepth)
            || (bounds.maxElements > 0 && shape.elements > bounds.maxElements);
    }

private:
    // Takes the markup that starts at at; gives where it ends.
    qsizetype Tag(qsizetype at)
    {
        // Skipped as a whole, so tags inside a comment are not counted. A comment without an end
        // takes up the rest of the page.
        if (QStringView(m_html).mid(at, 4) == QLatin1String("<!--")) {
            const qsizetype end = m_html.indexOf(QLatin1String("-->"), at + 4);
            return end < 0 ? m_html.size() : end + 2;
        }
        const bool closing = m_html.at(at + 1) == QLatin1Char('/');
        // The flag counts as 0 or 1 to step over the slash: for an end tag of td at position 0,
        // the name runs from 2 up to 4.
        qsizetype nameEnd = at + 1 + closing;
        while (nameEnd < m_html.size() && IsNameChar(m_html.at(nameEnd)))
            ++nameEnd;
        const QStringView name = QStringView(m_html).mid(at + 1 + closing, nameEnd - at - 1 - closing);
        if (name.isEmpty() || !name.at(0).isLetter())
            return at; // not a tag: "<" as text, a declaration, a processing instruction
        const qsizetype end = TagEnd(nameEnd);
        if (closing)
            Close(name);
        else
            Open(name, end > 0 && m_html.at(end - 1) == QLatin1Char('/'));
        return end;
    }

    // The tag's ">", past quoted attribute values.
    qsizetype TagEnd(qsizetype from) const
    {
        // A null character means outside quotes. Inside them only the same quote mark ends the
        // value, so the ">" in title="a>b" does not end the tag.
        QChar quote;
        for (qsizetype i = from; i < m_html.size(); ++i) {
            const QChar c = m_html.at(i);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
                quote = c;
            } else if (c == QLatin1Char('>')) {
                return i;
            }
        }
        return m_html.size();
    }

    void Open(QStringView name, bool selfClosed)
    {
        // Counted before the early return, so void and self-closed elements add to the total
        // though not to the depth.
        ++m_nElements;
        if (selfClosed || IsVoid(name))
            return;
        // Has to come before the append, or the new element would end itself.
        if (EndsAtNextOfItsKind(name))
            EndOpenOfKind(name);
        m_open.append(name);
        m_nTables += IsTable(name);
    }

    // Ends the open element of this kind, with the ones of that sort open inside it (a row ends
    // its cells too).
    void EndOpenOfKind(QStringView name)
    {
        // Looks from the innermost element outwards and stops at the first one not of this sort.
        // With table, tr, td open, a new tr ends the td and the old tr. With a second table open
        // inside that td, the search stops there at once, and the outer row stays open.
        for (qsizetype i = m_open.size() - 1; i >= 0 && EndsAtNextOfItsKind(m_open.at(i)); --i) {
            if (m_open.at(i).compare(name, Qt::CaseInsensitive) == 0) {
                while (m_open.size() > i)
                    Pop();
                return;
            }
        }
    }

    void Close(QStringView name)
    {
        // Finds the match before removing anything, so a stray end tag leaves the stack alone.
        // Unlike EndOpenOfKind it passes over elements of any name: ending a table also ends the
        // tr and td open in it.
        for (qsizetype i = m_open.size() - 1; i >= 0; --i) {
            if (m_open.at(i).compare(name, Qt::CaseInsensitive) == 0) {
                while (m_open.size() > i)
                    Pop();
                return;
            }
        }
    }

    // Keeps m_nTables equal to the number of tables on the stack, so elements should leave it only
    // through here.
    void Pop()
    {
        m_nTables -= IsTable(m_open.last());
        m_open.removeLast();
    }

    // The names on the stack are views into this text, so it must outlive the reader and stay
    // unchanged.
    const QString &m_html;
    QVector<QStringView> m_open;
    int m_nTables = 0;
    qint64 m_nElements = 0;
};

} // namespace

QString PageBeyondBounds(const QString &html, const PageBounds &bounds)
{
    const Shape shape = CShapeReader(html).Read(bounds);
    // Tested in the same order as in Beyond; a page past several bounds is reported for its tables
    // first.
    if (bounds.maxTableDepth > 0 && shape.tableDepth > bounds.maxTableDepth)
        return QStringLiteral("It nests tables within tables more than %1 deep, which takes too long to lay out.")
            .arg(bounds.maxTableDepth);
    if (bounds.maxDepth > 0 && shape.depth > bounds.maxDepth)
        return QStringLiteral("It nests elements more than %1 deep, which takes too long to lay out.")
            .arg(bounds.maxDepth);
    if (bounds.maxElements > 0 && shape.elements > bounds.maxElements)
        return QStringLiteral("It has more than %1 elements, which take too long to lay out.").arg(bounds.maxElements);
    return QString();
}
