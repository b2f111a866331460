// "Get info from FreeDB" in the item dialog, from a disc image through a loopback CDDB server
// into the General and Tracks pages.
#include "ItemDialogFixture.h"

#include "CdTestSupport.h"
#include "CddbTestServer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using EditorTest::Child;

namespace {

class ItemDialogCdLookupTest : public MusicItemDialogTest
{
protected:
    void SetUp() override
    {
        MusicItemDialogTest::SetUp();
        m_pSettings->SetFreedbServer(QStringLiteral("127.0.0.1"));
        m_pSettings->SetFreedbPort(m_server.Port());
        m_pSettings->SetFreedbDrive(TestSupport::MakeDiscImage(m_dir, QStringLiteral("example.cue")));
    }

    // The query reply; set before the lookup starts.
    QString m_queryFixture = QStringLiteral("query_200.txt");
    CCddbTestServer m_server{[this](const QByteArray &request) {
        return CCddbTestServer::Reply{CCddbTestServer::FixtureReply(
            request.contains("cddb+query") ? m_queryFixture : QStringLiteral("read_example.txt"))};
    }};
};

} // namespace

TEST_F(ItemDialogCdLookupTest, FoundDiscFillsThePagesUnsaved)
{
    auto dialog = Open(-1);
    Click(*dialog, "freedbLookup");

    EXPECT_EQ(Child<QComboBox>(dialog.get(), "artist")->currentText(), QStringLiteral("Héloïse Brånd"));
    EXPECT_EQ(Child<QLineEdit>(dialog.get(), "title")->text(), QStringLiteral("Nächte am Fluß"));
    EXPECT_EQ(Child<QLabel>(dialog.get(), "freedbId")->text(), QStringLiteral("218264579")); // the identifier as a decimal number
    EXPECT_EQ(TrackRows(*dialog).size(), 3);
    EXPECT_TRUE(TrackRows(*dialog).value(0).startsWith(QStringLiteral("01 Prélude")));
    EXPECT_EQ(ItemCount(), 0);
}

TEST_F(ItemDialogCdLookupTest, NoMatchGivesNumberedTracksWithTheDiscLength)
{
    m_queryFixture = QStringLiteral("query_202.txt");
    auto dialog = Open(-1);
    Click(*dialog, "freedbLookup");

    EXPECT_EQ(TrackRows(*dialog).value(0), QStringLiteral("01 Track 01 - (03:38)"));
    EXPECT_EQ(TrackRows(*dialog).size(), 3);
    EXPECT_EQ(ItemCount(), 0);
}
