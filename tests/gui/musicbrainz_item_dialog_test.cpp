// "Get info from MusicBrainz" in the item dialog, from a disc image or the post's release id,
// through the web service's loopback stand-in into the General and Tracks pages.
#include "ItemDialogFixture.h"

#include "CdTestSupport.h"
#include "MbStandIn.h"
#include "gui_Keyboard.h"
#include "gui_ModalHelpers.h"
#include "musicbrainz/MbReleaseDlg.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTreeWidget>

using EditorTest::Child;

namespace {

const char kMbid[] = "4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c";

class ItemDialogMusicBrainzTest : public MusicItemDialogTest
{
protected:
    void SetUp() override
    {
        MusicItemDialogTest::SetUp();
        m_pSettings->SetMusicBrainzServer(m_standIn.Url());
        m_pSettings->SetCoverArtServer(m_standIn.Url());
        m_pSettings->SetFreedbDrive(TestSupport::MakeDiscImage(m_dir, QStringLiteral("example.cue")));
    }

    // Lets a test read a field without knowing its kind: a combo box of that name is tried first,
    // then a line edit.
    QString Text(CMusicItemDlg &dialog, const char *name)
    {
        if (auto *combo = Child<QComboBox>(&dialog, name))
            return combo->currentText();
        return Child<QLineEdit>(&dialog, name)->text();
    }

    // As a member it exists before SetUp asks for its address. Each test gets a fixture of its
    // own, so the count of requested paths starts at zero.
    CMbStandIn m_standIn;
};

} // namespace

TEST_F(ItemDialogMusicBrainzTest, ChosenReleaseFillsThePagesUnsaved)
{
    m_standIn.Answer("/ws/2/discid/SfcBrb2oxhIiCwOTIRl5O_wCkRI-", 200, QStringLiteral("disc_several_releases.xml"));
    auto dialog = Open(-1);
    // Typed before the lookup, to show that a field the service can't fill is left as it is.
    Type(Page(*dialog, "generalPage"), "genre", QStringLiteral("Folk"));
    int offered = 0;
    TestSupport::OnModal<CMbReleaseDlg>([&offered](CMbReleaseDlg *chooser) {
        offered = chooser->findChild<QTreeWidget *>(QStringLiteral("releases"))->topLevelItemCount();
        // The keys go where the focus is once the chooser has taken it.
        QTRY_VERIFY_WITH_TIMEOUT(QApplication::focusWidget() && QApplication::focusWidget()->window() == chooser, 5000);
        TestSupport::PressKey(Qt::Key_Down);
        TestSupport::PressKey(Qt::Key_Return);
    });
    // The click returns only after the chooser has closed, so offered is set by then. Down and
    // Return take the second of the two releases, which is why the id checked below ends in 2.
    Click(*dialog, "musicBrainzLookup");

    EXPECT_EQ(offered, 2);
    EXPECT_EQ(Text(*dialog, "artist"), QStringLiteral("The Velvet Lanterns"));
    EXPECT_EQ(Text(*dialog, "title"), QStringLiteral("Lighthouse Keeper"));
    EXPECT_EQ(Text(*dialog, "recordingYear"), QStringLiteral("2004"));
    EXPECT_EQ(Text(*dialog, "country"), QStringLiteral("Europe"));
    EXPECT_EQ(Text(*dialog, "mediaType"), QStringLiteral("Enhanced CD"));
    EXPECT_EQ(Text(*dialog, "mbid"), QStringLiteral("5a000000-0000-4000-8000-000000000002"));
    EXPECT_EQ(Text(*dialog, "genre"), QStringLiteral("Folk")); // the service has none: kept
    EXPECT_EQ(Child<QLabel>(dialog.get(), "freedbId")->text(), QStringLiteral("218264579"));
    EXPECT_EQ(Child<QLabel>(dialog.get(), "lookupStatus")->text(), QStringLiteral("Done"));
    ASSERT_EQ(TrackRows(*dialog).size(), 3);
    EXPECT_TRUE(TrackRows(*dialog).value(0).startsWith(QStringLiteral("01 Keeper (remaster)")));
    EXPECT_EQ(ItemCount(), 0);
}

TEST_F(ItemDialogMusicBrainzTest, AFailedLookupSaysWhyAndChangesNothing)
{
    // The path stops before the disc id, so the answer holds for any disc asked about.
    m_standIn.Answer("/ws/2/discid/", 503, QStringLiteral("busy.xml"));
    auto dialog = Open(-1);
    TypeArtistAndTitle(*dialog, QStringLiteral("Mine"), QStringLiteral("Own Title"));
    QString shown;
    TestSupport::OnModal<QMessageBox>([&shown](QMessageBox *box) {
        shown = box->text();
        TestSupport::PressKey(Qt::Key_Return);
    });
    Click(*dialog, "musicBrainzLookup");

    const QString busy = QStringLiteral("The MusicBrainz server %1 is busy; please try again in a minute.").arg(m_standIn.Url());
    EXPECT_EQ(shown, busy);
    EXPECT_EQ(Child<QLabel>(dialog.get(), "lookupStatus")->text(), busy);
    // What was typed before the failed lookup is still there, and no tracks were added.
    EXPECT_EQ(Text(*dialog, "artist"), QStringLiteral("Mine"));
    EXPECT_EQ(Text(*dialog, "title"), QStringLiteral("Own Title"));
    EXPECT_TRUE(TrackRows(*dialog).isEmpty());
    EXPECT_EQ(m_standIn.Paths().size(), 3); // asked, then twice again
}

TEST_F(ItemDialogMusicBrainzTest, APostWithAReleaseIdReadsThatReleaseAndSavesItsIds)
{
    m_standIn.Answer("/ws/2/release/4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c", 200, QStringLiteral("release.xml"));
    m_standIn.Answer("/release/4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c/back", 200, QStringLiteral("back.png"));
    MusicItem item;
    item.artistName = QStringLiteral("Old Artist");
    item.title = QStringLiteral("Old Title");
    // The release id makes the lookup ask for that release directly and leave the disc out of it.
    item.mbid = QLatin1String(kMbid);
    const qint32 id = m_record.SaveItem(m_db.get(), item, -1);
    ASSERT_NE(id, -1);
    // There is no file of this name, so a lookup that turned to the disc would fail here.
    m_pSettings->SetFreedbDrive(m_dir.filePath(QStringLiteral("no-such-disc.cue"))); // never read

    auto dialog = Open(id);
    Click(*dialog, "musicBrainzLookup");
    ASSERT_EQ(m_standIn.Paths().size(), 3); // the release, then its front (none) and back covers
    EXPECT_TRUE(m_standIn.Paths().first().startsWith(QStringLiteral("/ws/2/release/") + QLatin1String(kMbid)));
    // Shown from where it was downloaded; the image folder gets it only with the save.
    EXPECT_TRUE(QFile::exists(Text(*dialog, "backImage"))) << Text(*dialog, "backImage").toStdString();
    // The name is built from the title, with the blank turned into an underscore, and the side:
    // "Harbour Lights" gives "Harbour_Lights(Back).png".
    EXPECT_FALSE(QFile::exists(QDir(m_pSettings->ImagePath()).filePath(QStringLiteral("Harbour_Lights(Back).png"))));
    // No answer was set for the front cover, so the field stays empty and the lookup still
    // succeeds.
    EXPECT_TRUE(Text(*dialog, "frontImage").isEmpty());
    EXPECT_EQ(Text(*dialog, "artist"), QStringLiteral("The Velvet Lanterns feat. Ines V."));
    EXPECT_EQ(Text(*dialog, "barcode"), QStringLiteral("5012345678900"));
    EXPECT_EQ(TrackRows(*dialog).size(), 4);

    Click(*dialog, "saveAndClose");
    MusicItem saved;
    ASSERT_TRUE(m_record.LoadItem(m_db.get(), id, saved).Value());
    EXPECT_EQ(saved.title, QStringLiteral("Harbour Lights"));
    EXPECT_EQ(saved.barcode, QStringLiteral("5012345678900"));
    EXPECT_EQ(saved.mbid, QLatin1String(kMbid));
    EXPECT_EQ(saved.labelNumber, QStringLiteral("BPR 1000"));
    // The save copies the image and replaces the path of the download with the bare file name,
    // which is looked up in the image folder.
    EXPECT_EQ(saved.backImage, QStringLiteral("Harbour_Lights(Back).png"));
    EXPECT_TRUE(QFile::exists(QDir(m_pSettings->ImagePath()).filePath(saved.backImage)));
}

TEST_F(ItemDialogMusicBrainzTest, PressedTwiceFillsOnceAndCopiesNoCoverUnsaved)
{
    m_standIn.Answer("/ws/2/release/4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c", 200, QStringLiteral("release.xml"));
    m_standIn.Answer("/release/4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c/back", 200, QStringLiteral("back.png"));
    MusicItem item;
    item.artistName = QStringLiteral("Old Artist");
    item.title = QStringLiteral("Old Title");
    item.mbid = QLatin1String(kMbid);
    const qint32 id = m_record.SaveItem(m_db.get(), item, -1);
    ASSERT_NE(id, -1);

    const QDir images(m_pSettings->ImagePath());
    {
        // The inner block destroys this dialog before the image folder is looked at, so anything
        // it leaves behind would be found.
        auto dialog = Open(id);
        Click(*dialog, "musicBrainzLookup");
        // No question is expected here: tracks that came from a lookup are replaced without
        // asking, unlike the stored ones in the next test.
        Click(*dialog, "musicBrainzLookup");
        EXPECT_EQ(TrackRows(*dialog).size(), 4); // the second press replaced the first one's tracks
        EditorTest::DiscardOnNextQuestion(); // what the lookup filled in
        Click(*dialog, "close");
    }
    EXPECT_TRUE(images.entryList(QDir::Files).isEmpty()) << images.entryList(QDir::Files).join(u' ').toStdString();

    auto dialog = Open(id);
    Click(*dialog, "musicBrainzLookup");
    Click(*dialog, "musicBrainzLookup");
    Click(*dialog, "saveAndClose");
    // Two lookups and one save give a single file, not a second copy under another name, and 4
    // tracks, not 8.
    EXPECT_EQ(images.entryList(QDir::Files), QStringList{QStringLiteral("Harbour_Lights(Back).png")});
    EXPECT_EQ(Tracks(id).size(), 4);
}

TEST_F(ItemDialogMusicBrainzTest, TypedTracksAreReplacedOnlyWhenTheUserAgrees)
{
    m_standIn.Answer("/ws/2/release/4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c", 200, QStringLiteral("release.xml"));
    MusicItem item;
    item.artistName = QStringLiteral("Old Artist");
    item.title = QStringLiteral("Old Title");
    item.mbid = QLatin1String(kMbid);
    CTrackArray typed(2);
    typed[0].trackNumber = 1;
    typed[0].title = QStringLiteral("Mine one");
    typed[1].trackNumber = 2;
    typed[1].title = QStringLiteral("Mine two");
    const qint32 id = m_record.SaveItemWithTracks(m_db.get(), item, -1, typed);
    ASSERT_NE(id, -1);
    // Both rounds start from the same two stored tracks, because each one discards its changes at
    // the end.
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        auto dialog = Open(id);
        QString asked;
        TestSupport::OnModal<QMessageBox>([&asked, answer](QMessageBox *box) {
            asked = box->text();
            box->button(answer)->click();
        });
        Click(*dialog, "musicBrainzLookup");
        EXPECT_TRUE(asked.contains(QStringLiteral("already has tracks"))) << asked.toStdString();
        // Yes replaces the two tracks with the release's four. No keeps them and adds the four,
        // which makes six.
        EXPECT_EQ(TrackRows(*dialog).size(), answer == QMessageBox::Yes ? 4 : 6);
        EditorTest::DiscardOnNextQuestion(); // what the lookup filled in
        Click(*dialog, "close");
    }
}

TEST_F(ItemDialogMusicBrainzTest, AReleaseWithoutADateLeavesTheYearNotSet)
{
    m_standIn.Answer("/ws/2/discid/SfcBrb2oxhIiCwOTIRl5O_wCkRI-", 200, QStringLiteral("disc_release_without_date.xml"));
    // Every cover request is answered with 404, which must not keep the release data from being
    // filled in.
    m_standIn.Answer("/release/", 404, QStringLiteral("not_found.xml"));
    auto dialog = Open(-1);
    // No chooser is expected: a disc with a single release fills the pages at once.
    Click(*dialog, "musicBrainzLookup");
    // If the lookup failed, the status line printed here tells why.
    ASSERT_FALSE(Text(*dialog, "title").isEmpty()) << qPrintable(Child<QLabel>(dialog.get(), "lookupStatus")->text());
    Click(*dialog, "saveAndClose");
    ASSERT_EQ(dialog->result(), int(QDialog::Accepted));
    MusicItem saved;
    // The catalog was empty, so the item just saved has id 1.
    ASSERT_TRUE(m_record.LoadItem(m_db.get(), 1, saved).Value());
    // Compared with a default item, so the test doesn't depend on which number means "not set".
    EXPECT_EQ(saved.year, MusicItem().year) << "the year the command line stores for the same release";
}
