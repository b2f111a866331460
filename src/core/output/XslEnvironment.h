#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

struct _xmlDoc;
struct _xmlTextReader;
struct _xmlNode;
struct _xsltSecurityPrefs;
struct _xsltTransformContext;

// How libxml2 and libxslt are set up for the program's stylesheets: files may be read, but
// nothing is written, no folder is created and the network is never reached. Documents and
// stylesheets expand the entities their own DTD declares; external entities and external DTDs
// are refused.
namespace XslEnvironment {

// Sets everything up once (allocator, EXSLT, security, loaders) and gives the security
// preferences every transformation gets.
_xsltSecurityPrefs *Prepare();

// Ends a running transformation at its next instruction or XPath step (a long XPath expression
// included); safe to call from another thread.
void StopTransformation(_xsltTransformContext *ctxt);

// Reads a file as described above, a block at a time; keepGoing (when given) is asked between
// blocks, and false stops the reading. nullptr when the file cannot be read or was stopped.
_xmlDoc *ReadFile(const QString &path, const std::function<bool()> &keepGoing = {});

// How a visitor of a stream goes on: to the next node, past the current node's subtree, or no
// further.
enum class StreamStep { Next, SkipSubtree, Stop };

// Reads a file as described above as a stream, so memory stays flat whatever its size: visit
// gets the reader at every node it comes to. False when the file cannot be read or is not well
// formed, or when keepGoing or visit said stop.
bool ReadStream(const QString &path, const std::function<bool()> &keepGoing,
                const std::function<StreamStep(_xmlTextReader *reader)> &visit);

// The number of posts (the root element's child elements) in a file read as above, or -1 when
// the file cannot be read, is not well formed, or keepGoing said stop. It reads the whole file
// but keeps none of it.
int CountPosts(const QString &path, const std::function<bool()> &keepGoing = {});

// Reads a file as above a part at a time, so no more than one part is ever in memory: each
// part is a document of its own with what comes before the root element, the root element
// (its attributes, not its children) and the next postsPerPart posts, with whatever else lies
// between them. takePart gets every part in order, owns it, and may say stop. False when the
// file cannot be read or is not well formed (after the parts before the fault were taken), or
// when keepGoing or takePart said stop.
bool ReadInParts(const QString &path, int postsPerPart, const std::function<bool()> &keepGoing,
                 const std::function<bool(_xmlDoc *part)> &takePart);

// While alive, the files libxslt reads on this thread for xsl:include and xsl:import.
class CIncludeRecorder final
{
public:
    CIncludeRecorder();
    ~CIncludeRecorder();
    CIncludeRecorder(const CIncludeRecorder &) = delete;
    CIncludeRecorder &operator=(const CIncludeRecorder &) = delete;

    void Add(const QString &path) { m_files << path; }
    QStringList Files() const { return m_files; }

private:
    QStringList m_files;
    CIncludeRecorder *m_pOuter;
};

// Collects the messages libxml2 and libxslt report on this thread while alive, instead of
// letting them go to stderr.
class CErrorCapture final
{
public:
    CErrorCapture();
    ~CErrorCapture();
    CErrorCapture(const CErrorCapture &) = delete;
    CErrorCapture &operator=(const CErrorCapture &) = delete;

    void Append(const char *text);
    QString Text() const { return QString::fromUtf8(m_text); }

private:
    QByteArray m_text;
    CErrorCapture *m_pOuter;
};

} // namespace XslEnvironment
