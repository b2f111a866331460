#include "output/XmlEscape.h"
#include "output/XmlOutput.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray EscapedUtf8(const QByteArray &text)
{
    QByteArray escaped;
    AppendEscapedUtf8(escaped, text.constData(), int(text.size()));
    return escaped;
}

QByteArray EscapedDecoded(const QByteArray &text)
{
    QByteArray escaped;
    AppendEscaped(escaped, QString::fromUtf8(text));
    return escaped;
}

} // namespace

// The engine's UTF-8 bytes skip the decoding that strings go through, and runs of plain bytes are
// copied eight at a time: a byte that needs care must be found wherever in a run it stands, and
// its neighbours in the code table must pass as they are.
TEST(XmlEscapeTest, Utf8BytesEscapeAsTheirDecodedTextWhereverTheyStand)
{
    const char *const kBytes[] = {
        "&", "<", ">", "\"", "\r", "\t", "\n", "\x01", "\x1f", "\x7f", // markup, controls, DEL
        " ", "!", "#", "%", "'", ";", "=", "?", "~",                    // plain neighbours of those
        "\xc3\xb6", "\xc2\x85", "\xe2\x9c\x93", "\xf0\x9f\x8e\xb5",     // Latin-1, C1, 3 and 4 bytes
        "\xef\xbb\xbf", "\xff", "\xc3",                                  // a byte order mark, malformed
    };
    const QByteArray plain = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJ";
    for (const char *bytes : kBytes) {
        for (int at = 0; at <= 17; ++at) {
            const QByteArray text = plain.left(at) + bytes + plain.mid(at);
            EXPECT_EQ(EscapedUtf8(text), EscapedDecoded(text)) << "bytes " << QByteArray(bytes).toHex().constData()
                                                                 << " after " << at << " plain bytes";
        }
    }
    EXPECT_EQ(EscapedUtf8("a long plain run & <markup> \"here\"\r"), "a long plain run &amp; &lt;markup&gt; &quot;here&quot;&#13;");
}

// An element far larger than the writer's buffer and its blocks to the file still goes out whole
// and in place, between elements written before and after it.
TEST(XmlOutputTest, ElementLargerThanTheBufferGoesOutWhole)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("large.xml"));
    QByteArray lyrics;
    for (int i = 0; lyrics.size() < 600 * 1024; ++i)
        lyrics += "line " + QByteArray::number(i) + " & more\n";
    CXmlOutput xml;
    ASSERT_TRUE(xml.Open(path, QString(), "CDS"));
    ASSERT_TRUE(xml.StartElement("CD") && xml.AppendNumberElement("NUMBER", 7)
                && xml.AppendUtf8Element("LYRICS", lyrics.constData(), int(lyrics.size()))
                && xml.AppendTextElement("NOTES", QStringLiteral("after")) && xml.EndElement());
    ASSERT_TRUE(xml.Commit());

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<CDS>\n\t<CD>\n\t\t<NUMBER>7</NUMBER>\n\t\t<LYRICS>"
        + QByteArray(lyrics).replace("&", "&amp;") + "</LYRICS>\n\t\t<NOTES>after</NOTES>\n\t</CD>\n</CDS>\n";
    EXPECT_EQ(file.readAll(), expected);
}
