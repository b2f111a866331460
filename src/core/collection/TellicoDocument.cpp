/*
 * Assembles the XML document in three buffers. The constructor writes the head and the field list,
 * AppendEntries and AddImage may then be called in any mix, and Finish closes the document. Images
 * and loans are held back in their own buffers because their sections stand after the last entry.
 * The field list and the entries of CTellicoEntries both come from TellicoExtraFields() and
 * FullMediumName, so the names declared here match those used there.
 */
#include "collection/TellicoDocument.h"

#include "collection/ImportValues.h"
#include "collection/TellicoFields.h"
#include "output/XmlEscape.h"


namespace {

// Leaves <tellico>, <collection> and <fields> open: the constructor closes the fields, Finish the
// other two. The declared encoding binds whatever is appended later, so text has to go through
// AppendEscaped first.
const char kHead[] =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<!DOCTYPE tellico PUBLIC \"-//Robby Stephenson/DTD Tellico V11.0//EN\" "
    "\"http://periapsis.org/tellico/dtd/v11/tellico.dtd\" [\n"
    "<!ATTLIST borrower name CDATA #REQUIRED uid CDATA #REQUIRED>\n"
    "]>\n"
    "<tellico xmlns=\"http://periapsis.org/tellico/\" syntaxVersion=\"11\">\n"
    " <collection title=\"My Music\" type=\"4\">\n"
    "  <fields>\n";

// Tellico's default fields of a music collection, as Tellico writes them.
const char kDefaultFields[] =
    "   <field name=\"title\" title=\"Album\" category=\"General\" flags=\"8\" type=\"1\" format=\"1\"/>\n"
    "   <field name=\"medium\" title=\"Medium\" category=\"General\" flags=\"2\" type=\"3\" format=\"4\" allowed=\"%1\"/>\n"
    "   <field name=\"artist\" title=\"Artist\" category=\"General\" flags=\"7\" type=\"1\" format=\"1\"/>\n"
    "   <field name=\"label\" title=\"Label\" category=\"General\" flags=\"7\" type=\"1\" format=\"0\"/>\n"
    "   <field name=\"year\" title=\"Year\" category=\"General\" flags=\"2\" type=\"6\" format=\"4\"/>\n"
    "   <field name=\"genre\" title=\"Genre\" category=\"General\" flags=\"7\" type=\"1\" format=\"0\"/>\n"
    "   <field name=\"track\" title=\"Tracks\" category=\"Tracks\" flags=\"1\" type=\"8\" format=\"1\">\n"
    "    <prop name=\"column1\">Title</prop>\n"
    "    <prop name=\"column2\">Artist</prop>\n"
    "    <prop name=\"column3\">Length</prop>\n"
    "    <prop name=\"columns\">3</prop>\n"
    "   </field>\n"
    "   <field name=\"rating\" title=\"Rating\" category=\"Personal\" flags=\"2\" type=\"14\" format=\"4\">\n"
    "    <prop name=\"maximum\">5</prop>\n"
    "    <prop name=\"minimum\">1</prop>\n"
    "   </field>\n"
    "   <field name=\"pur_date\" title=\"Purchase Date\" category=\"Personal\" flags=\"0\" type=\"1\" format=\"3\"/>\n"
    "   <field name=\"gift\" title=\"Gift\" category=\"Personal\" flags=\"0\" type=\"4\" format=\"4\"/>\n"
    "   <field name=\"pur_price\" title=\"Purchase Price\" category=\"Personal\" flags=\"0\" type=\"1\" format=\"4\"/>\n"
    "   <field name=\"loaned\" title=\"Loaned\" category=\"Personal\" flags=\"0\" type=\"4\" format=\"4\"/>\n"
    "   <field name=\"keyword\" title=\"Keywords\" category=\"Personal\" flags=\"7\" type=\"1\" format=\"4\"/>\n"
    "   <field name=\"cover\" title=\"Cover\" category=\"Cover\" flags=\"0\" type=\"10\" format=\"4\"/>\n"
    "   <field name=\"back\" title=\"Back Cover\" category=\"Cover\" flags=\"0\" type=\"10\" format=\"4\"/>\n"
    "   <field name=\"comments\" title=\"Comments\" category=\"Comments\" flags=\"0\" type=\"2\" format=\"4\"/>\n";

// The choices of the extra fields that are choices.
QString AllowedOf(const char *column)
{
    if (qstrcmp(column, "incollection") == 0)
        return QStringLiteral("Yes;No");
    if (qstrcmp(column, "ad") == 0)
        return QStringLiteral("N/A;AAD;ADD;DAD;DDD");
    // Empty makes the constructor leave out the "allowed" attribute.
    return QString();
}

// AppendEscaped writes to the end of a buffer; this gives the bytes as a value, for use within a
// chain of +.
QByteArray Escaped(const QString &text)
{
    QByteArray escaped;
    AppendEscaped(escaped, text);
    return escaped;
}

} // namespace

CTellicoDocument::CTellicoDocument(const QStringList &mediaTypes)
{
    m_xml = kHead;
    // Tellico's own choices come first, then the catalog's types under their full names, as the
    // entries write them. "CD" becomes "Compact Disc" and is already there, while "Cassette"
    // becomes "Compact Cassette" and is added.
    QStringList media = {QStringLiteral("Compact Disc"), QStringLiteral("DVD"), QStringLiteral("Cassette"),
                         QStringLiteral("Vinyl")};
    for (const QString &type : mediaTypes) {
        const QString full = ImportValues::FullMediumName(type);
        // The semicolon separates the choices, so a name containing one would be read as two.
        if (!full.isEmpty() && !full.contains(QLatin1Char(';')) && !media.contains(full))
            media << full;
    }
    // Fills the %1 of the medium field. The names are escaped before they enter the attribute, and
    // the way through Latin-1 and back keeps each byte as it was.
    m_xml += QString::fromLatin1(kDefaultFields).arg(QString::fromLatin1(Escaped(media.join(QLatin1Char(';'))))).toLatin1();
    for (const TellicoExtraField &field : TellicoExtraFields()) {
        // The flags follow field.multiple, by which CTellicoEntries also decides whether to write
        // a plain element or a group; the two must agree.
        m_xml += "   <field name=\"" + QByteArray(field.name) + "\" title=\"" + Escaped(QLatin1String(field.title))
            + "\" category=\"Details\" flags=\"" + (field.multiple ? "7" : "2") + "\" type=\""
            + QByteArray::number(field.type) + "\" format=\"4\"";
        const QString allowed = AllowedOf(field.column);
        if (!allowed.isEmpty())
            m_xml += " allowed=\"" + Escaped(allowed) + '"';
        m_xml += "/>\n";
    }
    m_xml += "  </fields>\n";
}

// Entries go straight behind the field list, so the order of the calls is the order in the file. A
// loan refers to its entry by id, so both should come from the same CTellicoEntries.
void CTellicoDocument::AppendEntries(const QByteArray &entries, const QByteArray &loans)
{
    m_xml += entries;
    m_loans += loans;
}

void CTellicoDocument::AddImage(const QString &id, const QString &format)
{
    // Repeated ids are not filtered here; the caller has to add each image once.
    m_images += "   <image format=\"" + Escaped(format) + "\" id=\"" + Escaped(id) + "\"/>\n";
}

QByteArray CTellicoDocument::Finish()
{
    // An empty section is left out altogether.
    if (!m_images.isEmpty())
        m_xml += "  <images>\n" + m_images + "  </images>\n";
    if (!m_loans.isEmpty())
        m_xml += "  <borrowers>\n" + m_loans + "  </borrowers>\n";
    m_xml += " </collection>\n</tellico>\n";
    m_images.clear();
    m_loans.clear();
    // Hands the buffer over and leaves it empty, without the head, so another document needs a new
    // object.
    return std::exchange(m_xml, QByteArray());
}
