/*
 * Runs CXslTransformer on small XML documents and stylesheets written to a temporary folder, and
 * checks the XslResult that comes back. A failure must give an error page that names the file at
 * fault, while a cancelled run gives no page at all. The fixture hands every test a new folder and
 * a new transformer, so whatever a transformer remembers between calls matters only within one
 * test, as where a stylesheet is edited after its first use. The tests of stylesheets marked with
 * print:in-parts run the same document with and without the marker and compare the two pages with
 * line breaks removed.
 */
#include "TestSupport.h"

#include "output/XslTransformer.h"
#include "settings/ProgramInfo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// The byte f6 is an o with diaeresis only under the declared ISO-8859-1; read as UTF-8 it would be
// malformed. The check mark, U+2713, has no byte in that encoding and has to be a character
// reference. The hex escape ends at the "r" because that is no hex digit; a letter from a to f
// there would be drawn into it.
const char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<CDS><CD><ARTIST>Bj\xf6rk &#10003;</ARTIST><TITLE>A &amp; B</TITLE></CD></CDS>\n";

// The output encoding is ISO-8859-1 as well, which cannot hold the check mark the document
// contains.
const char kArtistSheet[] =
    "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">\n"
    "<xsl:output method=\"html\" encoding=\"ISO-8859-1\"/>\n"
    "<xsl:template match=\"/\"><html><body><h1><xsl:value-of select=\"CDS/CD/ARTIST\"/></h1>"
    "<p><xsl:value-of select=\"CDS/CD/TITLE\"/></p></body></html></xsl:template>\n"
    "</xsl:stylesheet>\n";

class XslTransformerTest : public ::testing::Test
{
protected:
    QString Write(const QString &name, const QByteArray &bytes)
    {
        // The returned path is what the tests pass on to the transformer. Writing the same name
        // again gives the same path, which the tests of edited stylesheets rely on.
        return TestSupport::WriteFile(m_dir.filePath(name), bytes);
    }

    // Deletes the folder and its files when the fixture goes. Members are destroyed in reverse
    // order, so the transformer ends before its files disappear.
    QTemporaryDir m_dir;
    CXslTransformer m_xslt;
};

} // namespace

TEST_F(XslTransformerTest, TransformsToHtmlKeepingEveryCharacter)
{
    const XslResult result = m_xslt.TransformFile(Write(QStringLiteral("doc.xml"), kDocument),
                                                  Write(QStringLiteral("a.xsl"), kArtistSheet));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // Both characters must arrive as themselves in the string, not as references or question
    // marks, although the check mark does not fit the sheet's output encoding.
    EXPECT_TRUE(result.html.contains(QStringLiteral("<h1>Bj\u00f6rk \u2713</h1>"))) << result.html.toStdString();
    EXPECT_TRUE(result.html.contains(QStringLiteral("A &amp; B")));
    EXPECT_TRUE(result.error.isEmpty());
}

TEST_F(XslTransformerTest, UnusableStylesheetsGiveAnErrorPageNamingTheFile)
{
    // Each sheet fails at another stage: no file, XML that ends before its root is closed,
    // well-formed XML that is no stylesheet, a valid sheet that ends its own run through
    // xsl:message, and an XPath expression with a syntax error.
    const struct { const char *name; const char *content; } cases[] = {
        {"missing.xsl", nullptr},
        {"broken.xsl", "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"},
        {"notxsl.xsl", "<html><body>not a stylesheet</body></html>"},
        {"stops.xsl",
         "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
         "<xsl:template match=\"/\"><xsl:message terminate=\"yes\">no cover</xsl:message></xsl:template>"
         "</xsl:stylesheet>"},
        {"badxpath.xsl",
         "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
         "<xsl:template match=\"/\"><xsl:value-of select=\"CDS/[\"/></xsl:template></xsl:stylesheet>"},
    };
    const QString document = Write(QStringLiteral("doc.xml"), kDocument);
    for (const auto &c : cases) {
        const QString name = QLatin1String(c.name);
        // Null content stands for a file that is not there: only its path is built and nothing is
        // written.
        const QString sheet = c.content ? Write(name, c.content) : m_dir.filePath(name);
        const XslResult result = m_xslt.TransformFile(document, sheet);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_TRUE(result.html.contains(QStringLiteral("The page cannot be shown"))) << c.name;
        // The path is searched for unescaped, which works as long as the temporary folder's path
        // has no character that HTML must escape.
        EXPECT_TRUE(result.html.contains(sheet)) << c.name << result.html.toStdString();
        EXPECT_TRUE(result.error.contains(sheet)) << c.name;
    }
}

TEST_F(XslTransformerTest, UnreadableDocumentIsNamedInTheErrorPage)
{
    // The content is malformed because CD is never closed. The angle brackets in the name, which
    // Linux allows in file names, would turn into a tag if the page showed the name as it is.
    const QString document = Write(QStringLiteral("bad<doc>.xml"), "<CDS><CD></CDS>");
    const XslResult result = m_xslt.TransformFile(document, Write(QStringLiteral("a.xsl"), kArtistSheet));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.html.contains(QStringLiteral("bad&lt;doc&gt;.xml"))) << result.html.toStdString();
}

TEST_F(XslTransformerTest, StylesheetCannotWriteFilesOrCreateFolders)
{
    // Both targets are absolute paths inside the test's own folder, so a write that did get
    // through would be found below and removed with the folder.
    const QString written = m_dir.filePath(QStringLiteral("stolen.txt"));
    const QString folder = m_dir.filePath(QStringLiteral("newdir"));
    // exsl:document is the EXSLT element for writing further output files. Its prefix must be
    // listed in extension-element-prefixes; otherwise the element would count as plain output and
    // the test would prove nothing. The second target lies in a folder that does not exist, so
    // writing it would need the folder created first.
    const QByteArray sheet =
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\""
        " xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
        "<xsl:template match=\"/\"><html><body>page"
        "<exsl:document href=\"" + written.toUtf8() + "\" method=\"text\">secret</exsl:document>"
        "<exsl:document href=\"" + folder.toUtf8() + "/inner.txt\" method=\"text\">x</exsl:document>"
        "</body></html></xsl:template></xsl:stylesheet>";
    const XslResult result =
        m_xslt.TransformFile(Write(QStringLiteral("doc.xml"), kDocument), Write(QStringLiteral("w.xsl"), sheet));
    // The transformation may either fail with a refusal or carry on and give the page without the
    // files; both are accepted. What counts is the state of the disk.
    EXPECT_TRUE(result.error.contains(QStringLiteral("denied")) || result.html.contains(QStringLiteral("page")))
        << result.html.toStdString();
    EXPECT_FALSE(QFile::exists(written));
    // Checked apart from the file, as a refused write could still leave a newly made folder
    // behind.
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(XslTransformerTest, ExternalEntitiesAreNotExpanded)
{
    // The entity names this file by its path. If it were expanded, its text would become the
    // ARTIST and the sheet would print it in the heading. Whether the run succeeds is left open;
    // only the leak is checked.
    const QString secret = Write(QStringLiteral("secret.txt"), "TOPSECRET");
    const QByteArray document = "<?xml version=\"1.0\"?><!DOCTYPE CDS [<!ENTITY e SYSTEM \"" + secret.toUtf8()
        + "\">]><CDS><CD><ARTIST>&e;</ARTIST></CD></CDS>";
    const XslResult result = m_xslt.TransformFile(Write(QStringLiteral("doc.xml"), document),
                                                  Write(QStringLiteral("a.xsl"), kArtistSheet));
    EXPECT_FALSE(result.html.contains(QStringLiteral("TOPSECRET"))) << result.html.toStdString();
}

TEST_F(XslTransformerTest, ChangedStylesheetIsReadAgain)
{
    const QString document = Write(QStringLiteral("doc.xml"), kDocument);
    const QString sheet = Write(QStringLiteral("a.xsl"), kArtistSheet);
    // The first run gives the transformer the chance to keep the sheet, without which the second
    // run would read the file anyway.
    ASSERT_TRUE(m_xslt.TransformFile(document, sheet).ok);
    QByteArray changed = kArtistSheet;
    changed.replace("<h1>", "<h2>").replace("</h1>", "</h2>");
    Write(QStringLiteral("a.xsl"), changed); // same size: only the time tells
    QFile file(sheet);
    // setFileTime needs an open file, and ReadWrite opens it without emptying it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Two seconds ahead gives a different time even if both writes fall within one tick of a file
    // system with coarse time stamps.
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime));
    const XslResult result = m_xslt.TransformFile(document, sheet);
    EXPECT_TRUE(result.html.contains(QStringLiteral("<h2>"))) << result.html.toStdString();
}

namespace {

// imports come first, as XSL requires of xsl:import.
QByteArray Sheet(const QByteArray &templates, const QByteArray &imports = QByteArray())
{
    // Both arguments go in unescaped, so they must be well-formed markup.
    return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">" + imports
        + "<xsl:output method=\"html\"/>" + templates + "</xsl:stylesheet>";
}

} // namespace

TEST_F(XslTransformerTest, RunawayStylesheetsAreStoppedWithAnErrorPage)
{
    // Each sheet is meant to hit one limit first, which the explanation tells apart. "twice" from
    // n = 60 nests only 61 deep but needs 2^61 - 1 calls, so time runs out. "again" does nothing
    // but nest, so it reaches the depth limit. "double" starts with 8 characters and passes 64 MB
    // after about 23 doublings, far short of 1000 levels.
    const struct { const char *name; QByteArray sheet; const char *explanation; } cases[] = {
        {"exponential.xsl",
         Sheet("<xsl:template match=\"/\"><html><body><xsl:call-template name=\"twice\"><xsl:with-param name=\"n\" "
               "select=\"60\"/></xsl:call-template></body></html></xsl:template>"
               "<xsl:template name=\"twice\"><xsl:param name=\"n\"/><xsl:if test=\"$n &gt; 0\">"
               "<xsl:call-template name=\"twice\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
               "<xsl:call-template name=\"twice\"><xsl:with-param name=\"n\" select=\"$n - 1\"/></xsl:call-template>"
               "</xsl:if></xsl:template>"),
         "seconds"},
        {"endless.xsl",
         Sheet("<xsl:template match=\"/\"><xsl:call-template name=\"again\"/></xsl:template>"
               "<xsl:template name=\"again\"><b><xsl:call-template name=\"again\"/></b></xsl:template>"),
         "recursion"},
        {"doubling.xsl",
         Sheet("<xsl:template match=\"/\"><xsl:call-template name=\"double\"><xsl:with-param name=\"s\" "
               "select=\"'xxxxxxxx'\"/></xsl:call-template></xsl:template>"
               "<xsl:template name=\"double\"><xsl:param name=\"s\"/><xsl:call-template name=\"double\">"
               "<xsl:with-param name=\"s\" select=\"concat($s, $s)\"/></xsl:call-template></xsl:template>"),
         "MB of memory"},
    };
    XslLimits limits;
    limits.timeLimitMs = 500;
    // The cast comes before the shift, so the shift is done in 64 bits and a larger number of
    // megabytes would not overflow an int.
    limits.memoryLimitBytes = qint64(64) << 20;
    limits.maxDepth = 1000;
    const QString document = Write(QStringLiteral("doc.xml"), kDocument);
    for (const auto &c : cases) {
        const QString sheet = Write(QLatin1String(c.name), c.sheet);
        QElapsedTimer clock;
        clock.start();
        const XslResult result = m_xslt.TransformFile(document, sheet, limits);
        // Twenty times the time limit: loose enough for a slow machine, yet out of reach for a run
        // that is not stopped.
        EXPECT_LT(clock.elapsed(), 10000) << c.name;
        EXPECT_FALSE(result.ok) << c.name;
        // Hitting a limit is an error with a page and must not be reported as a cancellation,
        // which has none.
        EXPECT_FALSE(result.cancelled) << c.name;
        EXPECT_TRUE(result.html.contains(QStringLiteral("The page cannot be shown"))) << c.name;
        EXPECT_TRUE(result.html.contains(sheet)) << c.name;
        EXPECT_TRUE(result.error.contains(QLatin1String(c.explanation))) << c.name << result.error.toStdString();
    }
    // The transformer is still usable afterwards.
    EXPECT_TRUE(m_xslt.TransformFile(document, Write(QStringLiteral("a.xsl"), kArtistSheet), limits).ok);
}

TEST_F(XslTransformerTest, CancelStopsTheTransformationWithoutAPage)
{
    // Two calls per level from n = 40 make 2^41 - 1 calls, so the run cannot finish by itself
    // before the cancel arrives.
    const QString sheet = Write(QStringLiteral("slow.xsl"),
                                Sheet("<xsl:template match=\"/\"><xsl:call-template name=\"r\"><xsl:with-param "
                                      "name=\"n\" select=\"40\"/></xsl:call-template></xsl:template>"
                                      "<xsl:template name=\"r\"><xsl:param name=\"n\"/><xsl:if test=\"$n &gt; 0\">"
                                      "<xsl:call-template name=\"r\"><xsl:with-param name=\"n\" select=\"$n - 1\"/>"
                                      "</xsl:call-template><xsl:call-template name=\"r\"><xsl:with-param name=\"n\" "
                                      "select=\"$n - 1\"/></xsl:call-template></xsl:if></xsl:template>"));
    std::atomic_bool cancel{false};
    std::thread canceller([&cancel] {
        // The delay lets the transformation get going, so that the flag is raised while it works
        // and not before it starts.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        cancel = true;
    });
    QElapsedTimer clock;
    clock.start();
    const XslResult result =
        m_xslt.TransformFile(Write(QStringLiteral("doc.xml"), kDocument), sheet, XslLimits::Printing(&cancel));
    // Destroying a thread that was not joined ends the program, so no ASSERT, which returns early,
    // may stand between its start and this line. The thread also writes to the local flag by
    // reference.
    canceller.join();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.ok);
    // Unlike a run stopped by a limit, a cancelled one brings no error page.
    EXPECT_TRUE(result.html.isEmpty());
}

TEST_F(XslTransformerTest, InternalEntitiesOfTheStylesheetAreExpandedExternalOnesRefused)
{
    const QString secret = Write(QStringLiteral("secret.txt"), "TOPSECRET");
    // XML itself knows only five named entities, and nbsp is not among them, so a sheet using it
    // must declare it like this. Refusing every entity would therefore break such sheets.
    const QByteArray internal =
        "<?xml version=\"1.0\"?><!DOCTYPE xsl:stylesheet [<!ENTITY nbsp \"&#160;\"><!ENTITY sig \"Calyx\">]>"
        + Sheet("<xsl:template match=\"/\"><p>a&nbsp;b &sig;</p></xsl:template>");
    const XslResult expanded =
        m_xslt.TransformFile(Write(QStringLiteral("doc.xml"), kDocument), Write(QStringLiteral("i.xsl"), internal));
    ASSERT_TRUE(expanded.ok) << expanded.error.toStdString();
    EXPECT_TRUE(expanded.html.contains(QStringLiteral("a\u00a0b Calyx")) || expanded.html.contains(QStringLiteral("a&nbsp;b Calyx")))
        << expanded.html.toStdString();

    const QByteArray external = "<?xml version=\"1.0\"?><!DOCTYPE xsl:stylesheet [<!ENTITY e SYSTEM \""
        + secret.toUtf8() + "\">]>" + Sheet("<xsl:template match=\"/\"><p>&e;</p></xsl:template>");
    // As with the document above, only the absence of the file's text is required, not success or
    // failure.
    const XslResult refused =
        m_xslt.TransformFile(Write(QStringLiteral("doc.xml"), kDocument), Write(QStringLiteral("e.xsl"), external));
    EXPECT_FALSE(refused.html.contains(QStringLiteral("TOPSECRET"))) << refused.html.toStdString();
}

TEST_F(XslTransformerTest, EditedIncludedOrImportedFileIsReadAgain)
{
    for (const char *instruction : {"include", "import"}) {
        // The name differs for each instruction, so the second round cannot pass or fail through
        // files left by the first. It stays a bare name because the href is resolved against the
        // main sheet, which lies in the same folder.
        const QString part = QStringLiteral("part-%1.xsl").arg(QLatin1String(instruction));
        const QByteArray before = Sheet("<xsl:template name=\"word\">before</xsl:template>");
        Write(part, before);
        const QString main = Write(QStringLiteral("main-%1.xsl").arg(QLatin1String(instruction)),
                                   Sheet("<xsl:template match=\"/\"><p><xsl:call-template name=\"word\"/></p>"
                                         "</xsl:template>",
                                         "<xsl:" + QByteArray(instruction) + " href=\"" + part.toUtf8() + "\"/>"));
        const QString document = Write(QStringLiteral("doc.xml"), kDocument);
        // Makes the transformer load the main sheet and its part before the part is edited.
        EXPECT_TRUE(m_xslt.TransformFile(document, main).html.contains(QStringLiteral("before"))) << instruction;
        Write(part, Sheet("<xsl:template name=\"word\">after!</xsl:template>")); // same size: only the time tells
        QFile file(m_dir.filePath(part));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime));
        // The main sheet has not been touched since the first run; only the part has a new time.
        // Looking at the main file's time alone would give the old word here.
        const XslResult result = m_xslt.TransformFile(document, main);
        EXPECT_TRUE(result.html.contains(QStringLiteral("after!"))) << instruction << result.html.toStdString();
    }
}

namespace {

// Numbers the posts and counts them, showing the heading once: in parts through the parameters,
// whole through the stylesheet's own defaults.
QByteArray NumberingSheet(const QByteArray &inParts)
{
    // The marker goes in as a top-level element of a foreign namespace, which XSLT otherwise
    // ignores; an empty one gives the plain sheet. A post's number is first-post + position() - 1,
    // so with first-post 3 the first post of a part is 3 + 1 - 1 = 3. The note and the owner lie
    // outside the posts and show whether a part still has what surrounds them.
    return "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\" "
           "xmlns:print=\"urn:calyx-music:print\" exclude-result-prefixes=\"print\">"
        + inParts
        + "<xsl:output method=\"html\"/>"
          "<xsl:param name=\"part\" select=\"1\"/><xsl:param name=\"first-post\" select=\"1\"/>"
          "<xsl:param name=\"post-count\" select=\"count(CDS/CD)\"/>"
          "<xsl:template match=\"/\"><html><head><title>T</title></head><body class=\"list\">"
          "<xsl:if test=\"$part = 1\"><h1><xsl:value-of select=\"$post-count\"/> posts</h1>"
          "<i><xsl:value-of select=\"/processing-instruction('note')\"/></i></xsl:if>"
          "<xsl:for-each select=\"CDS/CD\"><p><xsl:value-of select=\"$first-post + position() - 1\"/>. "
          "<xsl:value-of select=\"ARTIST\"/> (<xsl:value-of select=\"/CDS/@owner\"/>)</p></xsl:for-each>"
          "</body></html></xsl:template></xsl:stylesheet>";
}

QByteArray Posts(int count)
{
    // Holds what cutting a document up could lose: a processing instruction before the root, an
    // attribute on the root, white space, an escaped ampersand and comments. Numbers start at 1,
    // and a count of 0 gives a CDS without posts.
    QByteArray xml = "<?xml version=\"1.0\"?>\n<?note kept?>\n<CDS owner=\"Ann\">\n";
    for (int i = 1; i <= count; ++i)
        xml += "  <CD><ARTIST>Artist " + QByteArray::number(i) + " &amp; co</ARTIST><!-- between --></CD>\n";
    return xml + "</CDS>\n";
}

} // namespace

TEST_F(XslTransformerTest, StylesheetThatTakesPartsGivesTheWholeDocumentsPage)
{
    // With two posts to a part, these are no posts at all, less than one part, parts filled
    // exactly (2 + 2) and a remainder (2 + 2 + 1). The last marker leaves the size out.
    const struct { int posts; const char *marker; } cases[] = {
        {0, "<print:in-parts posts=\"2\"/>"}, {1, "<print:in-parts posts=\"2\"/>"},
        {4, "<print:in-parts posts=\"2\"/>"}, {5, "<print:in-parts posts=\"2\"/>"},
        {7, "<print:in-parts/>"},
    };
    const QString whole = Write(QStringLiteral("whole.xsl"), NumberingSheet(QByteArray()));
    for (const auto &c : cases) {
        const QString document = Write(QStringLiteral("posts-%1.xml").arg(c.posts), Posts(c.posts));
        const QString inParts = Write(QStringLiteral("parts-%1.xsl").arg(c.posts), NumberingSheet(c.marker));
        const XslResult expected = m_xslt.TransformFile(document, whole, XslLimits::Printing());
        const XslResult result = m_xslt.TransformFile(document, inParts, XslLimits::Printing());
        ASSERT_TRUE(expected.ok && result.ok) << c.posts << result.error.toStdString();
        // Checks the whole page on its own, since the comparison below would also pass for two
        // pages that are wrong in the same way.
        EXPECT_TRUE(expected.html.contains(QStringLiteral("<h1>%1 posts</h1>\n<i>kept</i>").arg(c.posts)))
            << expected.html.toStdString();
        // The same page; only the line breaks the serialiser puts between tags may differ at a part's edge.
        EXPECT_EQ(QString(result.html).remove(QLatin1Char('\n')).toStdString(),
                  QString(expected.html).remove(QLatin1Char('\n')).toStdString())
            << c.posts;
    }
}

TEST_F(XslTransformerTest, DocumentThatBreaksOffLateFailsInPartsWithoutAPage)
{
    // The root's end tag becomes one more opening CD, so nine sound posts come before the error.
    // Parts made from them may already be done when the error is met.
    const QByteArray broken = Posts(9).replace("</CDS>", "<CD>");
    const XslResult result = m_xslt.TransformFile(Write(QStringLiteral("broken.xml"), broken),
                                                  Write(QStringLiteral("parts.xsl"),
                                                        NumberingSheet("<print:in-parts posts=\"2\"/>")),
                                                  XslLimits::Printing());
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.html.contains(QStringLiteral("broken.xml"))) << result.html.toStdString();
    // None of the finished parts may show up in the error page. The space after the 1 is the one
    // before the ampersand in the post's text.
    EXPECT_FALSE(result.html.contains(QStringLiteral("Artist 1 "))) << result.html.toStdString();
}

TEST_F(XslTransformerTest, ShippedPrintTemplateInPartsGivesTheSamePageAsWhole)
{
    QFile shipped(CProgramInfo().GetTemplatesDir() + QStringLiteral("print_all_details.xsl"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << shipped.fileName().toStdString();
    const QByteArray inParts = shipped.readAll();
    // If the marker were spelt differently, the replacement below would remove nothing and the
    // test would compare the template with itself.
    ASSERT_TRUE(inParts.contains("<print:in-parts/>"));
    QByteArray document = "<?xml version=\"1.0\"?><CDS>";
    for (int i = 1; i <= 1100; ++i) {
        const QByteArray n = QByteArray::number(i);
        document += "<CD><NUMBER>" + n + "</NUMBER><ARTIST>Artist " + n + "</ARTIST><TITLE>Title " + n
            + "</TITLE><MEDIATYPE>CD</MEDIATYPE><YEAR>1990</YEAR><LABEL>Label</LABEL><TRACKS><TRACK>"
              "<TRACKNUMBER>1</TRACKNUMBER><TITLE>Song</TITLE><ARTIST>Guest</ARTIST><LENGTH>3:00</LENGTH>"
              "</TRACK></TRACKS></CD>";
    }
    document += "</CDS>";
    const QString path = Write(QStringLiteral("print.xml"), document);
    // The copy without the marker lies in the temporary folder, so this works as long as the
    // template pulls in nothing by a relative path. replace changes the array it is called on,
    // hence the copy of the constant inParts.
    const XslResult whole = m_xslt.TransformFile(
        path, Write(QStringLiteral("whole.xsl"), QByteArray(inParts).replace("<print:in-parts/>", "")),
        XslLimits::Printing());
    const XslResult parts = m_xslt.TransformFile(path, shipped.fileName(), XslLimits::Printing());
    ASSERT_TRUE(whole.ok && parts.ok) << parts.error.toStdString();
    // The total must be that of the whole document and not of one part, and neither it nor the
    // heading may be repeated by later parts.
    EXPECT_EQ(parts.html.count(QStringLiteral("1100 posts")), 1);
    EXPECT_EQ(parts.html.count(QStringLiteral("<h1>")), 1);
    // The last post shows that the final part was not dropped.
    EXPECT_TRUE(parts.html.contains(QStringLiteral("Artist 1100")));
    // Compared inside EXPECT_TRUE, so a difference reports a plain false, where EXPECT_EQ would
    // print both pages of 1100 posts.
    EXPECT_TRUE(QString(parts.html).remove(QLatin1Char('\n')) == QString(whole.html).remove(QLatin1Char('\n')));
}
