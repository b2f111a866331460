// Applies an arbitrary stylesheet to a small fixed item document, as the detail pane and the
// printing do: the transformer must always give a page (the HTML, or an error page), never crash,
// and never let the stylesheet write a file.
#include "output/XslTransformer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

QTemporaryDir *g_dir = nullptr;

const char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<CDS><CD><NUMBER>7</NUMBER><ARTIST>Bj&#246;rk &amp; Co</ARTIST><TITLE>Debut</TITLE>"
    "<YEAR>1993</YEAR><NOTES>Line one&#13;\nLine two</NOTES><FRONTIMAGE>cover.jpg</FRONTIMAGE>"
    "<RECORDINGDATE><YEAR>1993</YEAR><MONTH>7</MONTH><DAY>5</DAY><DATE>05/07/1993</DATE></RECORDINGDATE>"
    "<TRACKS><TRACK><TRACKNUMBER>1</TRACKNUMBER><TITLE>Human Behaviour</TITLE><LENGTH>4:12</LENGTH></TRACK>"
    "<TRACK><TRACKNUMBER>2</TRACKNUMBER><TITLE>Crying</TITLE><LENGTH>4:49</LENGTH></TRACK></TRACKS>"
    "</CD></CDS>\n";

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    g_dir = new QTemporaryDir;
    QFile document(g_dir->filePath(QStringLiteral("post.xml")));
    if (document.open(QIODevice::WriteOnly))
        document.write(kDocument);
    // Relative paths in a stylesheet's output instructions land here, where the check below looks.
    QDir::setCurrent(g_dir->path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString stylesheet = g_dir->filePath(QStringLiteral("view.xsl"));
    {
        QFile file(stylesheet);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    // A transformer of its own each time, so the stylesheet cache never hands back the last input.
    CXslTransformer transformer;
    const XslResult result = transformer.TransformFile(g_dir->filePath(QStringLiteral("post.xml")), stylesheet);
    if (!result.ok && (result.html.isEmpty() || result.error.isEmpty()))
        __builtin_trap(); // a failure always explains itself
    if (QDir(g_dir->path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).size() != 2)
        __builtin_trap(); // the stylesheet wrote a file or made a folder
    return 0;
}
