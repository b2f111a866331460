/*
 * Writes posts as Tellico entries into two buffers, one for the entries and one for the loans,
 * which a later section of the document takes. Add writes one <entry> through Leaf and Group,
 * default fields first and extra fields after them, then a borrower if the item is lent. The
 * caller adds a batch of posts and collects both buffers with TakeEntries and TakeLoans.
 */
#include "collection/TellicoEntries.h"

#include "collection/ImportValues.h"
#include "collection/TellicoFields.h"
#include "output/XmlEscape.h"

#include <QCryptographicHash>

namespace {

QByteArray Escaped(const QString &text)
{
    QByteArray escaped;
    AppendEscaped(escaped, text);
    return escaped;
}

// A paragraph's lines as Tellico keeps them.
QString Paragraph(const QString &text)
{
    // Done before Leaf escapes the text, so the break is part of the value and not a child
    // element.
    QString lines = text;
    return lines.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
}

// The same text gives the same uid, so a person with several loans has one uid in each of the
// borrower elements.
QByteArray Uid(const QByteArray &text)
{
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

} // namespace

// Empty text still gives an element, so callers test optional values first. The name is written as
// it is and must be a valid XML name.
void CTellicoEntries::Leaf(const char *name, const QString &text, int indent)
{
    m_xml.append(indent, ' ').append('<').append(name).append('>');
    AppendEscaped(m_xml, text);
    m_xml.append("</").append(name).append(">\n");
}

// The wrapper is the name with an "s": "artist" gives <artists> around one <artist> for each
// value.
void CTellicoEntries::Group(const char *name, const QStringList &values)
{
    if (values.isEmpty())
        return;
    m_xml += QByteArray("   <") + name + "s>\n";
    for (const QString &value : values)
        Leaf(name, value, 4);
    m_xml += QByteArray("   </") + name + "s>\n";
}

void CTellicoEntries::Add(int entryId, const MusicItem &item, const QVector<Track> &tracks, const QString &coverId,
                          const QString &backId)
{
    const QByteArray id = QByteArray::number(entryId);
    const auto split = [](const QString &names) {
        // Splitting an empty string would give one empty name, and with it an empty <artist>.
        return names.isEmpty() ? QStringList() : names.split(QStringLiteral("; "));
    };
    m_xml += "  <entry id=\"" + id + "\">\n";
    Leaf("title", item.title);
    if (!item.typeName.isEmpty())
        Leaf("medium", ImportValues::FullMediumName(item.typeName));
    Group("artist", split(item.artistName));
    Group("label", item.labelName.isEmpty() ? QStringList() : QStringList{item.labelName});
    if (item.year != MusicItem().year)
        Leaf("year", QString::number(item.year));
    Group("genre", item.genreName.isEmpty() ? QStringList() : QStringList{item.genreName});
    if (!tracks.isEmpty()) {
        m_xml += "   <tracks>\n";
        for (const Track &track : tracks) {
            m_xml += "    <track>\n";
            // The order matches column1 to column3 of the document's track field; empty values are
            // written too, or the length would slip into the artist's column.
            for (const QString &column : {track.title, track.artist, track.length})
                Leaf("column", column, 5);
            m_xml += "    </track>\n";
        }
        m_xml += "   </tracks>\n";
    }
    if (item.grade > 0)
        Leaf("rating", QString::number(qBound(1, qRound(item.grade / 2.0), 5)));
    const QString bought = TellicoFieldText(item, "purchasedate");
    if (!bought.isEmpty())
        Leaf("pur_date", bought);
    if (!item.purchasePrice.isEmpty())
        Leaf("pur_price", item.purchasePrice);
    if (!item.personName.isEmpty())
        Leaf("loaned", QStringLiteral("true"));
    if (!coverId.isEmpty())
        Leaf("cover", coverId);
    if (!backId.isEmpty())
        Leaf("back", backId);
    if (!item.notes.isEmpty())
        Leaf("comments", Paragraph(item.notes));
    // A new item's values, which an import gives a field the file leaves out.
    static const QStringList kFresh = [] {
        QStringList texts;
        for (const TellicoExtraField &field : TellicoExtraFields())
            texts << TellicoFieldText(MusicItem(), field.column);
        return texts;
    }();
    // kFresh was filled in the order of the same table, so index i means the same field in both.
    for (int i = 0; i < TellicoExtraFields().size(); ++i) {
        const TellicoExtraField &field = TellicoExtraFields().at(i);
        const QString text = TellicoFieldText(item, field.column);
        // The grade always: without it an import reads the rating as the grade.
        if (text == kFresh.at(i) && qstrcmp(field.column, "grade") != 0)
            continue;
        // Type 2 is also the type of the default comments field, hence the same line breaks.
        const QString value = field.type == 2 ? Paragraph(text) : text;
        if (field.multiple)
            Group(field.name, {value});
        else
            Leaf(field.name, value);
    }
    m_xml += "  </entry>\n";
    if (!item.personName.isEmpty()) {
        // entryRef repeats the entry's id, and the loan's uid is made from it, so ids must be
        // unique within a document.
        m_loans += "   <borrower name=\"" + Escaped(item.personName) + "\" uid=\"" + Uid(item.personName.toUtf8()) + "\">\n"
            + "    <loan uid=\"" + Uid("loan" + id) + "\" entryRef=\"" + id + "\" loanDate=\""
            + Escaped(TellicoFieldText(item, "loandate")) + '"';
        const QString due = TellicoFieldText(item, "returndate");
        if (!due.isEmpty())
            m_loans += " dueDate=\"" + Escaped(due) + '"';
        m_loans += "/>\n   </borrower>\n";
    }
}
