// "Get info from FreeDB" in the item dialog, from a disc image through a loopback CDDB server
// into the General and Tracks pages.
#include "ItemDialogFixture.h"

#include "CdTestSupport.h"
#include "CddbTestServer.h"
#include "cdlookup/FreedbMatchDlg.h"
#include "gui_Keyboard.h"
#include "gui_modal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>

using EditorTest::Child;
using Reply = CCddbTestServer::Reply;
using Mode = CCddbTestServer::Mode;

namespace {

// Runs each lookup against a local CDDB server, with a disc image in place of a drive. A test
// chooses the reply through m_queryFixture or m_reply, clicks the lookup button and reads the
// fields, tracks and status text of the dialog.
class ItemDialogCdLookupTest : public MusicItemDialogTest
{
protected:
    void SetUp() override
    {
        // The base sets up the settings and folder used below, so it has to run first.
        MusicItemDialogTest::SetUp();
        m_pSettings->SetFreedbServer(QStringLiteral("127.0.0.1"));
        m_pSettings->SetFreedbPort(m_server.Port());
        m_pSettings->SetFreedbDrive(TestSupport::MakeDiscImage(m_dir, QStringLiteral("example.cue")));
    }

    void TypeArtistAndTitle(CMusicItemDlg &dialog)
    {
        // The text is typed as key presses, so the dialog must be active before the first one.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        TestSupport::TypeInto(Child<QComboBox>(&dialog, "artist"), QStringLiteral("My Artist"));
        TestSupport::TypeInto(Child<QLineEdit>(&dialog, "title"), QStringLiteral("My Title"));
    }

    static QString Status(CMusicItemDlg &dialog) { return Child<QLabel>(&dialog, "lookupStatus")->text(); }

    // The query reply; set before the lookup starts.
    QString m_queryFixture = QStringLiteral("query_200.txt");
    // Replaces the fixture replies when set.
    std::function<Reply(const QByteArray &)> m_reply;
    // Declared after the two members its function reads, so it is built after them and destroyed
    // before them. The function looks at them at each request, so a test can change the reply
    // between two lookups in the same dialog.
    CCddbTestServer m_server{[this](const QByteArray &request) {
        if (m_reply)
            return m_reply(request);
        // A lookup first queries for matching discs and then reads the entry of one. Requests that
        // are not queries get the example entry.
        return Reply{CCddbTestServer::FixtureReply(
            request.contains("cddb+query") ? m_queryFixture : QStringLiteral("read_example.txt"))};
    }};
};

// Lets the query succeed and answers the read with the given reply, for failures that come in the
// second step.
Reply QueryThen(const QByteArray &request, const Reply &read)
{
    return request.contains("cddb+query") ? Reply{CCddbTestServer::FixtureReply(QStringLiteral("query_200.txt"))} : read;
}

} // namespace

TEST_F(ItemDialogCdLookupTest, FoundDiscFillsThePagesUnsaved)
{
    auto dialog = Open(-1);
    Click(*dialog, "freedbLookup");

    EXPECT_EQ(Child<QComboBox>(dialog.get(), "artist")->currentText(), QStringLiteral("Héloïse Brånd"));
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "title")->text(), QStringLiteral("Nächte am Fluß"));
    // In hexadecimal this is 0d027403. The last byte of a CDDB identifier is the number of tracks,
    // here the three that the list shows.
    EXPECT_EQ(Child<QLabel>(dialog.get(), "freedbId")->text(), QStringLiteral("218264579")); // the identifier as a decimal number
    EXPECT_EQ(TrackRows(*dialog).size(), 3);
    EXPECT_TRUE(TrackRows(*dialog).value(0).startsWith(QStringLiteral("01 Prélude")));
    // The dialog is filled but nothing is in the database until the user saves.
    EXPECT_EQ(ItemCount(), 0);
}

TEST_F(ItemDialogCdLookupTest, NoMatchGivesNumberedTracksWithTheDiscLength)
{
    m_queryFixture = QStringLiteral("query_202.txt");
    auto dialog = Open(-1);
    Click(*dialog, "freedbLookup");

    // The server had no match, so the title is made from the track number and the length of 03:38
    // comes from the disc itself.
    EXPECT_EQ(TrackRows(*dialog).value(0), QStringLiteral("01 Track 01 - (03:38)"));
    EXPECT_EQ(TrackRows(*dialog).size(), 3);
    EXPECT_EQ(ItemCount(), 0);
}

TEST_F(ItemDialogCdLookupTest, NoMatchKeepsWhatWasTypedAndFillsOnlyEmptyFields)
{
    m_queryFixture = QStringLiteral("query_202.txt");
    auto dialog = Open(-1);
    Click(*dialog, "freedbLookup");
    // Both fields were empty, so they take the placeholder; the second half of the test has them
    // filled and expects them to stay.
    EXPECT_EQ(Child<QComboBox>(dialog.get(), "artist")->currentText(), QStringLiteral("Unknown"));
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "title")->text(), QStringLiteral("Unknown"));
    // The first dialog is destroyed before the next one is opened, so the new one starts with
    // empty fields.
    dialog.reset();

    dialog = Open(-1);
    TypeArtistAndTitle(*dialog);
    TestSupport::ReplaceText(Child<QLineEdit>(dialog.get(), "recordingYear"), QStringLiteral("1987"));
    AddTrack(*dialog, QStringLiteral("Typed track"));
    Click(*dialog, "freedbLookup");

    EXPECT_EQ(Status(*dialog), QStringLiteral("No matching discs..."));
    EXPECT_EQ(Child<QComboBox>(dialog.get(), "artist")->currentText(), QStringLiteral("My Artist"));
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "title")->text(), QStringLiteral("My Title"));
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "recordingYear")->text(), QStringLiteral("1987"));
    // One typed track is enough to keep the numbered ones out: the list has 1 row, not 1 + 3.
    ASSERT_EQ(TrackRows(*dialog).size(), 1);
    EXPECT_TRUE(TrackRows(*dialog).first().contains(QStringLiteral("Typed track")));
}

TEST_F(ItemDialogCdLookupTest, FailuresKeepWhatWasTypedAndSayWhy)
{
    // The status texts name the server with its port, which is known only at run time.
    const QString server = QStringLiteral("127.0.0.1:%1").arg(m_server.Port());
    const struct
    {
        const char *name;
        std::function<Reply(const QByteArray &)> reply;
        QString status;
        // Set for the case where no server listens. Its expected text depends on the port chosen
        // in the loop, so the status above stays empty there.
        bool refuse;
    } cases[] = {
        {"server error", [](const QByteArray &) { return Reply{CCddbTestServer::FixtureReply(QStringLiteral("query_500.txt"))}; },
         QStringLiteral("500 Unknown developer email"), false},
        {"HTTP error", [](const QByteArray &) { return Reply{"HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n"}; },
         server + QStringLiteral(" answered HTTP 503 Service Unavailable"), false},
        {"cut list", [](const QByteArray &) { return Reply{CCddbTestServer::FixtureReply(QStringLiteral("query_211.txt")), Mode::CloseMidway}; },
         QStringLiteral("The reply from %1 ended before its list was complete").arg(server), false},
        {"read error", [](const QByteArray &request) { return QueryThen(request, Reply{CCddbTestServer::HttpReply("530 Server busy\r\n")}); },
         QStringLiteral("530 Server busy"), false},
        {"refused", nullptr, QString(), true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A null reply leaves m_reply empty, which would bring back the fixture replies; in the
        // refused case no request arrives to use them.
        m_reply = c.reply;
        const quint16 refusing = RefusingPort();
        m_pSettings->SetFreedbPort(c.refuse ? refusing : m_server.Port());
        auto dialog = Open(-1);
        TypeArtistAndTitle(*dialog);
        Click(*dialog, "freedbLookup");

        EXPECT_EQ(Child<QComboBox>(dialog.get(), "artist")->currentText(), QStringLiteral("My Artist"));
        EXPECT_EQ(Child<QLineEdit>(dialog.get(), "title")->text(), QStringLiteral("My Title"));
        // No identifier is shown after a failure, not even when the query had found the disc and
        // the read failed, as in the "read error" case.
        EXPECT_TRUE(Child<QLabel>(dialog.get(), "freedbId")->text().isEmpty());
        EXPECT_TRUE(TrackRows(*dialog).isEmpty());
        const QString expected = c.refuse ? QStringLiteral("Could not reach 127.0.0.1:%1: connection refused").arg(refusing) : c.status;
        EXPECT_EQ(Status(*dialog), expected);
    }
    // None of the failed lookups saved a post, checked once for all cases.
    EXPECT_EQ(ItemCount(), 0);
}

TEST_F(ItemDialogCdLookupTest, AnotherLookupReplacesTheTracksOfTheLastOne)
{
    m_queryFixture = QStringLiteral("query_202.txt");
    auto dialog = Open(-1);
    Click(*dialog, "freedbLookup");
    ASSERT_EQ(TrackRows(*dialog).value(0), QStringLiteral("01 Track 01 - (03:38)"));

    // The same dialog now gets a match, so the numbered tracks of the first lookup have to give
    // way to the named ones.
    m_queryFixture = QStringLiteral("query_200.txt");
    Click(*dialog, "freedbLookup");
    // The same disc looked up again must leave 3 rows, not 6. No answer is armed for a question,
    // since tracks that came from a lookup are replaced without asking.
    Click(*dialog, "freedbLookup");
    const QStringList rows = TrackRows(*dialog);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows.value(0).startsWith(QStringLiteral("01 Prélude")));
    EXPECT_TRUE(rows.value(2).startsWith(QStringLiteral("03 Coda")));
}

TEST_F(ItemDialogCdLookupTest, TypedTracksStayUnlessTheUserLetsThemGo)
{
    auto dialog = Open(-1);
    AddTrack(*dialog, QStringLiteral("Mine"));
    // The answer No comes first, so the typed track is still there when the question is asked
    // again and answered with Yes.
    for (const bool replace : {false, true}) {
        SCOPED_TRACE(replace);
        QString question;
        HandleNextModalOf<QMessageBox>([&question, replace](QMessageBox *box) {
            question = box->text();
            QTest::mouseClick(box->button(replace ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
        }, OtherModals::Pass);
        Click(*dialog, "freedbLookup");
        EXPECT_EQ(question, QStringLiteral("This post already has tracks. Do you want to replace them with the tracks of the disc?"));
        const QStringList rows = TrackRows(*dialog);
        // No keeps the typed track and adds those of the disc, 1 + 3 = 4 rows. Yes leaves the 3
        // tracks of the disc.
        ASSERT_EQ(rows.size(), replace ? 3 : 4);
        EXPECT_EQ(rows.contains(QStringLiteral("01 Mine")), !replace);
        // The last row is the disc's third track in both cases, so the disc's tracks stand after
        // the typed one when it is kept.
        EXPECT_TRUE(rows.constLast().startsWith(QStringLiteral("03 Coda")));
    }
}

TEST_F(ItemDialogCdLookupTest, CancelBringsBackTheStatusText)
{
    auto dialog = Open(-1);
    m_queryFixture = QStringLiteral("query_202.txt");
    Click(*dialog, "freedbLookup");
    // This text is the one to be brought back; a lookup changes it while it runs, and both
    // cancelled ones below must end with it.
    ASSERT_EQ(Status(*dialog), QStringLiteral("No matching discs..."));

    // The choice among several matches cancelled.
    m_queryFixture = QStringLiteral("query_211.txt");
    // The 211 reply lists several matches, so the chooser opens before any entry is read, and
    // Cancel ends the lookup there.
    HandleNextModalOf<CFreedbMatchDlg>([](CFreedbMatchDlg *chooser) {
        QTest::mouseClick(TestSupport::ButtonWithText(chooser, QStringLiteral("&Cancel")), Qt::LeftButton);
    }, OtherModals::Pass);
    Click(*dialog, "freedbLookup");
    EXPECT_EQ(Status(*dialog), QStringLiteral("No matching discs..."));

    // Cancelled while the server is silent (last: the server stays busy with it).
    m_reply = [](const QByteArray &) { return Reply{CCddbTestServer::FixtureReply(QStringLiteral("query_200.txt")), Mode::Silent, 30000}; };
    // The timeout is set far above the moment of the click, so the wait ends through Cancel and
    // not by running out.
    m_pSettings->SetFreedbTimeout(60000);
    HandleNextModalOf<QProgressDialog>([](QProgressDialog *progress) {
        // The click comes 200 ms later, when the lookup is already waiting for the server. With
        // the progress dialog as context, the timer does nothing if that dialog is gone by then.
        QTimer::singleShot(200, progress, [progress] {
            QTest::mouseClick(TestSupport::ButtonWithText(progress, QStringLiteral("&Cancel")), Qt::LeftButton);
        });
    }, OtherModals::Pass);
    Click(*dialog, "freedbLookup");
    EXPECT_EQ(Status(*dialog), QStringLiteral("No matching discs..."));
    // The three numbered tracks of the first lookup are still there after both cancelled ones.
    EXPECT_EQ(TrackRows(*dialog).size(), 3);
}
