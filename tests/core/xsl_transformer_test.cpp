#include "output/XslTransformer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const char kDocument[] =
    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
    "<CDS><CD><ARTIST>Bj\xf6rk &#10003;</ARTIST><TITLE>A &amp; B</TITLE></CD></CDS>\n";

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
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir m_dir;
    CXslTransformer m_xslt;
};

} // namespace

TEST_F(XslTransformerTest, TransformsToHtmlKeepingEveryCharacter)
{
    const XslResult result = m_xslt.TransformFile(Write(QStringLiteral("doc.xml"), kDocument),
                                                  Write(QStringLiteral("a.xsl"), kArtistSheet));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_TRUE(result.html.contains(QStringLiteral("<h1>Bj\u00f6rk \u2713</h1>"))) << result.html.toStdString();
    EXPECT_TRUE(result.html.contains(QStringLiteral("A &amp; B")));
    EXPECT_TRUE(result.error.isEmpty());
}

TEST_F(XslTransformerTest, UnusableStylesheetsGiveAnErrorPageNamingTheFile)
{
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
        const QString sheet = c.content ? Write(name, c.content) : m_dir.filePath(name);
        const XslResult result = m_xslt.TransformFile(document, sheet);
        EXPECT_FALSE(result.ok) << c.name;
        EXPECT_TRUE(result.html.contains(QStringLiteral("The page cannot be shown"))) << c.name;
        EXPECT_TRUE(result.html.contains(sheet)) << c.name << result.html.toStdString();
        EXPECT_TRUE(result.error.contains(sheet)) << c.name;
    }
}

TEST_F(XslTransformerTest, UnreadableDocumentIsNamedInTheErrorPage)
{
    const QString document = Write(QStringLiteral("bad<doc>.xml"), "<CDS><CD></CDS>");
    const XslResult result = m_xslt.TransformFile(document, Write(QStringLiteral("a.xsl"), kArtistSheet));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.html.contains(QStringLiteral("bad&lt;doc&gt;.xml"))) << result.html.toStdString();
}

TEST_F(XslTransformerTest, StylesheetCannotWriteFilesOrCreateFolders)
{
    const QString written = m_dir.filePath(QStringLiteral("stolen.txt"));
    const QString folder = m_dir.filePath(QStringLiteral("newdir"));
    const QByteArray sheet =
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\""
        " xmlns:exsl=\"http://exslt.org/common\" extension-element-prefixes=\"exsl\">"
        "<xsl:template match=\"/\"><html><body>page"
        "<exsl:document href=\"" + written.toUtf8() + "\" method=\"text\">secret</exsl:document>"
        "<exsl:document href=\"" + folder.toUtf8() + "/inner.txt\" method=\"text\">x</exsl:document>"
        "</body></html></xsl:template></xsl:stylesheet>";
    const XslResult result =
        m_xslt.TransformFile(Write(QStringLiteral("doc.xml"), kDocument), Write(QStringLiteral("w.xsl"), sheet));
    EXPECT_TRUE(result.error.contains(QStringLiteral("denied")) || result.html.contains(QStringLiteral("page")))
        << result.html.toStdString();
    EXPECT_FALSE(QFile::exists(written));
    EXPECT_FALSE(QDir(folder).exists());
}

TEST_F(XslTransformerTest, ExternalEntitiesAreNotExpanded)
{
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
    ASSERT_TRUE(m_xslt.TransformFile(document, sheet).ok);
    QByteArray changed = kArtistSheet;
    changed.replace("<h1>", "<h2>").replace("</h1>", "</h2>");
    Write(QStringLiteral("a.xsl"), changed); // same size: only the time tells
    QFile file(sheet);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(2), QFileDevice::FileModificationTime));
    const XslResult result = m_xslt.TransformFile(document, sheet);
    EXPECT_TRUE(result.html.contains(QStringLiteral("<h2>"))) << result.html.toStdString();
}
