#include "XmlOutput.h"

#include <libxml/encoding.h>
#include <libxml/xmlwriter.h>

#include <algorithm>

namespace {

const char kEncoding[] = "ISO-8859-1";

const xmlChar *Name(const char *name)
{
    return reinterpret_cast<const xmlChar *>(name);
}

bool IsXmlChar(char16_t u)
{
    return u >= 0x20 ? u != 0xFFFE && u != 0xFFFF : u == '\t' || u == '\n' || u == '\r';
}

// XML 1.0 cannot carry most control characters, not even as references; a parser would reject
// the whole document, so they are dropped.
QByteArray XmlText(const QString &text)
{
    const auto bad = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return !IsXmlChar(c.unicode()); });
    if (bad == text.cend())
        return text.toUtf8();
    QString clean;
    for (const QChar c : text) {
        if (IsXmlChar(c.unicode()))
            clean.append(c);
    }
    return clean.toUtf8();
}

} // namespace

CXmlOutput::CXmlOutput() = default;

CXmlOutput::~CXmlOutput()
{
    if (m_pWriter)
        xmlFreeTextWriter(m_pWriter);
    m_file.cancelWriting();
}

int CXmlOutput::WriteCallback(void *context, const char *buffer, int len)
{
    auto *self = static_cast<CXmlOutput *>(context);
    if (self->m_file.write(buffer, len) != len) {
        self->m_bFailed = true;
        return -1;
    }
    return len;
}

int CXmlOutput::CloseCallback(void *)
{
    return 0;
}

bool CXmlOutput::Open(const QString &path, const QString &stylesheetHref, const char *rootName)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly))
        return false;
    xmlCharEncodingHandlerPtr encoder = xmlFindCharEncodingHandler(kEncoding);
    xmlOutputBufferPtr buffer = xmlOutputBufferCreateIO(WriteCallback, CloseCallback, this, encoder);
    if (!buffer)
        return false;
    m_pWriter = xmlNewTextWriter(buffer); // owns the buffer from here on
    if (!m_pWriter) {
        xmlOutputBufferClose(buffer);
        return false;
    }
    xmlTextWriterSetIndent(m_pWriter, 1);
    xmlTextWriterSetIndentString(m_pWriter, Name("\t"));
    if (xmlTextWriterStartDocument(m_pWriter, "1.0", kEncoding, nullptr) < 0)
        return false;
    if (!stylesheetHref.isEmpty()) {
        QString data = QStringLiteral("type=\"text/xsl\" href=\"%1\"")
                           .arg(QString(stylesheetHref).replace(QLatin1Char('"'), QStringLiteral("&quot;")));
        if (xmlTextWriterWritePI(m_pWriter, Name("xml-stylesheet"),
                                 reinterpret_cast<const xmlChar *>(XmlText(data).constData())) < 0)
            return false;
    }
    return StartElement(rootName);
}

bool CXmlOutput::StartElement(const char *name)
{
    return m_pWriter && xmlTextWriterStartElement(m_pWriter, Name(name)) >= 0;
}

bool CXmlOutput::EndElement()
{
    // Full end tags: an empty element reads <NAME></NAME>, as the catalog's files always did.
    return m_pWriter && xmlTextWriterFullEndElement(m_pWriter) >= 0;
}

bool CXmlOutput::AppendTextElement(const char *name, const QString &text)
{
    if (!StartElement(name))
        return false;
    if (!text.isEmpty()) {
        const QByteArray bytes = XmlText(text);
        if (xmlTextWriterWriteString(m_pWriter, reinterpret_cast<const xmlChar *>(bytes.constData())) < 0)
            return false;
    }
    return EndElement();
}

bool CXmlOutput::AppendNumberElement(const char *name, long number)
{
    return AppendTextElement(name, QString::number(number));
}

bool CXmlOutput::Commit()
{
    if (!m_pWriter)
        return false;
    const bool ended = xmlTextWriterEndDocument(m_pWriter) >= 0;
    xmlFreeTextWriter(m_pWriter); // flushes and closes the buffer
    m_pWriter = nullptr;
    if (!ended || m_bFailed) {
        m_file.cancelWriting();
        return false;
    }
    return m_file.commit();
}

QString CXmlOutput::ErrorText() const
{
    return m_file.errorString();
}
