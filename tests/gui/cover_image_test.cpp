/*
 * Follows a cover picture into the image folder, first through CopyCoverImage alone and then
 * through the item dialog. The first tests check the name made from title, side and suffix, and
 * the number added when that name is taken. The dialog tests browse for a picture, end the dialog
 * in one of three ways and compare the image folder and the stored frontImage with what that
 * ending has to leave.
 */
#include "ItemDialogFixture.h"
#include "storage/CoverImageCopy.h"
#include "gui_FileDialogs.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using EditorTest::AnswerNextMessage;
using EditorTest::Child;
using EditorTest::OnNextModal;

namespace {

// Writes a real picture, so that the dialog can show a thumbnail of it. The format is given
// outright because some cases use a file name without a suffix, from which QImage could not tell
// it.
QString WriteImage(const QString &path)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_TRUE(image.save(path, "JPG"));
    return path;
}

struct CopyCase
{
    const char *title;
    const char *side;
    const char *source;
    const char *expected;
};

class CoverCopyNamesTest : public ::testing::TestWithParam<CopyCase>
{
};

} // namespace

TEST_P(CoverCopyNamesTest, NameIsTheCleanedTitleAndSide)
{
    const CopyCase &c = GetParam();
    QTemporaryDir dir;
    const QString source = WriteImage(dir.filePath(QString::fromUtf8(c.source)));
    // Neither of the two folders exists yet, so the copy has to create the whole path.
    const QString images = dir.filePath(QStringLiteral("images/covers"));
    const QString name = CopyCoverImage(source, QString::fromUtf8(c.title), QString::fromUtf8(c.side), images);
    EXPECT_EQ(name, QString::fromUtf8(c.expected));
    EXPECT_TRUE(QFile::exists(QDir(images).filePath(name)));
}

// In "A/B: Live" the slash and the colon are dropped and the space becomes an underscore, which
// with the side gives AB_Live(Front). The suffix is what follows the last dot of the source, in
// its own case, so b.png.jpeg gives jpeg and a source without one leaves a bare dot. "../../etc"
// loses its slashes but keeps its four dots, so it stays a plain name inside the folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoverCopyNamesTest,
    ::testing::Values(CopyCase{"A/B: Live", "Front", "cover.JPG", "AB_Live(Front).JPG"},
                      CopyCase{"Back Side", "Back", "b.png.jpeg", "Back_Side(Back).jpeg"},
                      CopyCase{"NoExt", "Front", "cover", "NoExt(Front)."},
                      CopyCase{"../../etc", "Front", "c.jpg", "....etc(Front).jpg"}));

TEST(CoverCopy, TakenNamesGetNumbersAndExistingFilesAreNeverOverwritten)
{
    QTemporaryDir dir;
    const QString source = WriteImage(dir.filePath(QStringLiteral("cover.JPG")));
    const QString images = dir.filePath(QStringLiteral("images"));
    EXPECT_EQ(CopyCoverImage(source, QStringLiteral("A/B: Live"), QStringLiteral("Front"), images),
              QStringLiteral("AB_Live(Front).JPG"));
    EXPECT_EQ(CopyCoverImage(source, QStringLiteral("A/B: Live"), QStringLiteral("Front"), images),
              QStringLiteral("AB_Live(Front)_1.JPG"));

    // All hundred names taken: no copy, and the taken files keep their contents.
    QFile::copy(source, QDir(images).filePath(QStringLiteral("X(Front).JPG")));
    // Together with the unnumbered name, 1 to 99 make up the hundred. Their contents differ from
    // the picture, so overwriting one would show.
    for (int i = 1; i < 100; ++i) {
        QFile taken(QDir(images).filePath(QStringLiteral("X(Front)_%1.JPG").arg(i)));
        ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
        taken.write("mine");
    }
    EXPECT_EQ(CopyCoverImage(source, QStringLiteral("X"), QStringLiteral("Front"), images), QString());
    QFile kept(QDir(images).filePath(QStringLiteral("X(Front)_99.JPG")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("mine"));
}

namespace {

struct BrowseThenCase
{
    const char *then;   // "close", "clear" (empty the field, then save) or "save"
    const char *stored; // frontimage afterwards
    bool copied;
};

// MusicItemDialogTest is a fixture already, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CoverBrowseTest : public MusicItemDialogTest, public ::testing::WithParamInterface<BrowseThenCase>
{
protected:
    // Also empty while the folder does not exist yet, which is how the test starts.
    QStringList ImageFolder() const
    {
        return QDir(m_dir.filePath(QStringLiteral("images"))).entryList(QDir::Files);
    }
};

} // namespace

// Browsing shows the chosen file; only a save copies it into the image folder.
TEST_P(CoverBrowseTest, OnlyTheSaveCopiesTheCover)
{
    const BrowseThenCase &c = GetParam();
    const QString source = WriteImage(m_dir.filePath(QStringLiteral("cover.JPG")));
    MusicItem stored;
    stored.artistName = QStringLiteral("Band");
    stored.title = QStringLiteral("A/B: Live");
    // The post is stored without a cover, so an empty frontImage at the end means that nothing was
    // added to it.
    const qint32 id = m_record.SaveItem(m_db.get(), stored, -1);
    auto dialog = Open(id);
    QWidget *general = Page(*dialog, "generalPage");
    OnNextModal<QFileDialog>([source](QFileDialog *files) { GuiTestSupport::ChooseFile(files, source); });
    Click(*dialog, "frontBrowse");
    // Until the save the field holds the full path of the source; afterwards the post holds the
    // bare name of the copy.
    EXPECT_EQ(Child<QLineEdit>(general, "frontImage")->text(), source);
    EXPECT_FALSE(Child<QLabel>(general, "frontThumbnail")->pixmap().isNull());
    EXPECT_TRUE(Child<QLabel>(general, "backThumbnail")->pixmap().isNull());
    EXPECT_TRUE(ImageFolder().isEmpty());

    if (QLatin1String(c.then) == QLatin1String("clear"))
        Type(general, "frontImage", QString());
    const bool close = QLatin1String(c.then) == QLatin1String("close");
    // Closing with an unsaved change brings up a question, so the answer has to be set up before
    // the click.
    if (close)
        EditorTest::DiscardOnNextQuestion();
    Click(*dialog, close ? "close" : "saveAndClose");

    EXPECT_EQ(ImageFolder(), c.copied ? QStringList{QStringLiteral("AB_Live(Front).JPG")} : QStringList());
    EXPECT_EQ(Load(id).frontImage, QLatin1String(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Ends, CoverBrowseTest,
                         ::testing::Values(BrowseThenCase{"close", "", false}, BrowseThenCase{"clear", "", false},
                                           BrowseThenCase{"save", "AB_Live(Front).JPG", true}));

// The name of the copy is made from the title, so with a new, untitled post Browse answers with a
// message.
TEST_F(MusicItemDialogTest, BrowseNeedsATitle)
{
    auto dialog = Open(-1);
    QString text, caption;
    AnswerNextMessage(&text, &caption);
    Click(*dialog, "frontBrowse");
    EXPECT_EQ(caption, QStringLiteral("Calyx Music - Error"));
    EXPECT_EQ(text, QStringLiteral("Please enter a title first"));
}
