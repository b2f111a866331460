#pragma once

#include <QByteArray>
#include <QSaveFile>
#include <QString>
#include <memory>
#include <string>
#include <vector>

class CBulkFileWriter;
struct _xmlTextWriter;

// A streaming XML document in ISO-8859-1, as the catalog's exports and the detail document
// declare it. Characters outside Latin-1 are written as character references, so nothing is
// lost. The file is written through a QSaveFile: it replaces the old one only when Commit()
// succeeds, so a failed or cancelled export leaves the old file (or none); a large document's
// blocks pass by the file cache (CBulkFileWriter).
//
// libxml2's writer owns the document's frame (declaration, processing instruction, root); the
// elements inside, nearly all of a catalog, are escaped and encoded here and handed to it in
// large blocks, which keeps a large export close to the speed of reading the catalog. One
// element a line, indented by tabs.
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
    // Instead of Open: elements formatted into memory only, as children of the root, for
    // AppendFormatted of a document's writer (a worker can format its part of the document).
    // Room for expectedSize bytes is made at once.
    void OpenFragment(qsizetype expectedSize = 0);
    // The fragment's elements so far; the fragment starts empty again.
    QByteArray TakeFragment();
    // Children of the root that a fragment formatted, in the order given.
    bool AppendFormatted(const QByteArray &elements);
    bool StartElement(const char *name);
    bool EndElement();
    bool AppendTextElement(const char *name, const QString &text);
    // Text given as UTF-8 bytes (as the database engine holds it), written without a decoded copy.
    bool AppendUtf8Element(const char *name, const char *text, int length);
    // Text already in the document's form, as EscapedUtf8 gives it: for a text written many times.
    bool AppendEscapedElement(const char *name, const QByteArray &escaped);
    static QByteArray EscapedUtf8(const char *text, int length);
    bool AppendNumberElement(const char *name, long number);
    // Closes every open element and makes the file permanent.
    bool Commit();
    QString ErrorText() const;

private:
    bool IsOpen() const { return m_pWriter || m_bFragment; }
    static int WriteCallback(void *context, const char *buffer, int len);
    static int CloseCallback(void *context);
    // Where the next bytes of content go, with room for count of them.
    char *Room(qsizetype count)
    {
        if (m_nUsed + count > m_buffer.size())
            Grow(count);
        return m_pEnd;
    }
    void Grow(qsizetype count);
    // The content ends at end, within the room made last.
    void Used(char *end) { m_nUsed = end - m_buffer.constData(); m_pEnd = end; }
    // The line break and indentation of an element at the current depth and its start tag, with
    // room after it for contentRoom bytes and the end tag; where its content goes.
    char *StartLeaf(const char *name, qsizetype nameLength, qsizetype contentRoom);
    bool EndLeaf(char *out, const char *name, qsizetype nameLength);
    bool AppendLeaf(const char *name, const char *content, qsizetype length);
    // Ends the writer's part of the frame before the first content goes to the file.
    bool StartContent();
    // Writes the content assembled so far.
    bool FlushLeaves();
    bool WriteRaw(const QByteArray &bytes);
    bool WriteFile(const char *data, qint64 size);

    QSaveFile m_file;
    _xmlTextWriter *m_pWriter = nullptr;
    std::unique_ptr<CBulkFileWriter> m_writer; // the file's bytes, once it is open
    bool m_bFailed = false;
    struct OpenElement
    {
        std::string name;
        bool hasChildren;
    };
    std::vector<OpenElement> m_open; // the root first
    // Content not yet in the file: the first m_nUsed bytes of the buffer, which is kept at the
    // size of the room made, reused, and never shared, so that an element costs one size check.
    QByteArray m_buffer;
    qsizetype m_nUsed = 0;
    char *m_pEnd = nullptr; // m_buffer.data() + m_nUsed
    bool m_bContentStarted = false; // the writer's frame is in the file up to the root's start tag
    bool m_bFragment = false;
};
