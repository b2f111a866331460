// Cover file names made from titles of any length and any characters: the copy always lands in
// the image folder under a name the file system takes.
#include "TestSupport.h"
#include "storage/CoverImageCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Repeats the whole text, not single bytes: a letter of two bytes taken 200 times is 200 letters
// but 400 bytes.
QString Repeat(const char *utf8, int times)
{
    return QString::fromUtf8(utf8).repeated(times);
}

} // namespace

TEST(CoverFileName, AnyTitleGivesANameInsideTheImageFolderThatTheFileSystemTakes)
{
    // Each title takes more than 255 bytes in UTF-8, so none fits into a file name uncut. The 200
    // letters of two bytes make 400 bytes although they are fewer than 255 letters.
    const struct
    {
        const char *name;
        QString title;
    } cases[] = {
        {"300 letters", Repeat("a", 300)},
        {"letters of two bytes", Repeat("\xC3\xB6", 200)},
        {"astral characters", Repeat("\xF0\x9F\x8E\xBB", 100000)},
        {"climbing out", Repeat("../", 200) + QStringLiteral("etc/passwd")},
        {"combining marks and right to left", Repeat("e\xCC\x81 \xD7\xA9", 150)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("cover.jpg"));
        TestSupport::WriteFile(source, "not really a picture");
        const QString images = dir.filePath(QStringLiteral("images"));
        QStringList names;
        // The second round copies the same title and side again, so the number added to a taken
        // name has to fit within the limit too.
        for (int copy = 0; copy < 2; ++copy) {
            const QString name = CopyCoverImage(source, c.title, QStringLiteral("Front"), images);
            ASSERT_FALSE(name.isEmpty());
            // Measured in encoded bytes, since a count of QString units would be too low for
            // letters outside ASCII.
            EXPECT_LE(QFile::encodeName(name).size(), 255);
            // Compares one UTF-16 unit, which for the astral title is the first half of a
            // surrogate pair.
            EXPECT_EQ(name.front(), c.title.front());
            EXPECT_TRUE(QFile::exists(QDir(images).filePath(name)));
            names << name;
        }
        EXPECT_TRUE(names.at(0).endsWith(QStringLiteral("(Front).jpg"))) << qPrintable(names.at(0));
        EXPECT_TRUE(names.at(1).endsWith(QStringLiteral("(Front)_1.jpg"))) << qPrintable(names.at(1));
        // Nothing but the source and the image folder beside it.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList({QStringLiteral("cover.jpg"), QStringLiteral("images")}));
        // Hidden files are included because the name made from "../" starts with a dot.
        EXPECT_EQ(QDir(images).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }
}
