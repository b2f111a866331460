#pragma once

#include <QSaveFile>
#include <QString>

struct _xmlTextWriter;
struct _xmlOutputBuffer;

// A streaming XML document in ISO-8859-1, as the catalog's exports and the detail document
// declare it. Characters outside Latin-1 are written as character references, so nothing is
// lost. The file is written through a QSaveFile: it replaces the old one only when Commit()
// succeeds, so a failed or cancelled export leaves the old file (or none).
class CXmlOutput final
{
public:
    CXmlOutput();
    ~CXmlOutput();
    CXmlOutput(const CXmlOutput &) = delete;
    CXmlOutput &operator=(const CXmlOutput &) = delete;

    // Writes the declaration, the text/xsl processing instruction when a stylesheet reference
    // is given, and opens the root element.
    bool Open(const QString &path, const QString &stylesheetHref, const char *rootName);
    bool StartElement(const char *name);
    bool EndElement();
    bool AppendTextElement(const char *name, const QString &text);
    bool AppendNumberElement(const char *name, long number);
    // Closes every open element and makes the file permanent.
    bool Commit();
    QString ErrorText() const;

private:
    static int WriteCallback(void *context, const char *buffer, int len);
    static int CloseCallback(void *context);

    QSaveFile m_file;
    _xmlTextWriter *m_pWriter = nullptr;
    bool m_bFailed = false;
};
