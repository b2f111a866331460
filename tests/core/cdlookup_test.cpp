#include "cdlookup/FreedbClient.h"
#include "cdlookup/LookupResult.h"

#include "CdTestSupport.h"
#include "CddbTestServer.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Reply = CCddbTestServer::Reply;

// Answers the query with one fixture and the read with another (or a reply of its own).
struct Lookup
{
    explicit Lookup(QString queryFixture, QByteArray readReply = CCddbTestServer::FixtureReply(QStringLiteral("read_example.txt")))
        : server([=](const QByteArray &request) {
              return request.contains("cddb+query") ? Reply{CCddbTestServer::FixtureReply(queryFixture)} : Reply{readReply};
          })
    {
        drive = TestSupport::MakeDiscImage(dir, QStringLiteral("example.cue"));
        client.SetProtoLevel(6);
        client.SetTimeout(700);
        client.SetMessageSink(&sink);
        client.SetStatusCallback([this](const QString &text) { statuses.append(text); });
    }

    bool Run()
    {
        CFreedbServer s;
        s.host = QStringLiteral("127.0.0.1");
        s.port = server.Port();
        return client.LookupDisc(drive, s, result);
    }

    QStringList ReadRequests() const
    {
        QStringList reads;
        for (const QString &request : server.Requests())
            if (request.contains(QLatin1String("cddb+read")))
                reads.append(request.left(request.indexOf(QLatin1String(" HTTP/"))));
        return reads;
    }

    QTemporaryDir dir;
    CCddbTestServer server;
    QString drive;
    CFreedbClient client;
    CRecordingSink sink;
    QStringList statuses;
    CLookupResult result;
};

QStringList Rows(const CTrackArray &tracks)
{
    QStringList rows;
    for (const TrackItem &t : tracks)
        rows.append(QStringLiteral("%1|%2|%3").arg(t.trackNumber).arg(t.title, t.length));
    return rows;
}

TEST(LookupDisc, FoundRecordFillsItemAndTracks)
{
    Lookup lookup(QStringLiteral("query_200.txt"));
    ASSERT_TRUE(lookup.Run());
    const CLookupResult &r = lookup.result;
    EXPECT_EQ(r.outcome, CLookupResult::Found);
    EXPECT_TRUE(r.ChangesPages());
    EXPECT_EQ(r.item.artistName, QStringLiteral("Héloïse Brånd"));
    EXPECT_EQ(r.item.title, QStringLiteral("Nächte am Fluß"));
    EXPECT_EQ(r.item.genreName, QStringLiteral("Chamber Pop"));
    EXPECT_EQ(r.item.year, 1998);
    EXPECT_EQ(r.item.length, QStringLiteral("10:30"));
    EXPECT_EQ(r.item.freedbId, QStringLiteral("218264579"));
    EXPECT_EQ(Rows(r.tracks), (QStringList{QStringLiteral("1|Prélude|03:38"),
                                           QStringLiteral("2|Der lange Weg über die Brücke, erster Teil und zwei|03:30"),
                                           QStringLiteral("3|Coda (Live à Montréal)|03:20")}));
    EXPECT_EQ(lookup.statuses, (QStringList{QStringLiteral("Computing Disc ID"),
                                            QStringLiteral("Please wait, retrieving available discs..."),
                                            QStringLiteral("Done")}));
    EXPECT_EQ(r.status, QStringLiteral("Done"));
}

TEST(LookupDisc, NoMatchGivesUnknownDiscWithTrackRows)
{
    for (const char *fixture : {"query_202.txt", "query_403.txt"}) {
        SCOPED_TRACE(fixture);
        Lookup lookup{QString::fromLatin1(fixture)};
        EXPECT_FALSE(lookup.Run());
        const CLookupResult &r = lookup.result;
        EXPECT_EQ(r.outcome, CLookupResult::NoMatch);
        EXPECT_TRUE(r.ChangesPages());
        EXPECT_EQ(r.status, QStringLiteral("No matching discs..."));
        EXPECT_EQ(r.item.artistName, QStringLiteral("Unknown"));
        EXPECT_EQ(r.item.title, QStringLiteral("Unknown"));
        EXPECT_EQ(r.item.year, 1900);
        EXPECT_EQ(r.item.freedbId, QStringLiteral("0000000000"));
        EXPECT_EQ(r.item.length, QStringLiteral("10:30"));
        EXPECT_EQ(Rows(r.tracks), (QStringList{QStringLiteral("1|Track 01|03:38"), QStringLiteral("2|Track 02|03:30"),
                                               QStringLiteral("3|Track 03|03:20")}));
        EXPECT_TRUE(lookup.ReadRequests().isEmpty());
    }
}

TEST(LookupDisc, ServerErrorShowsTheServersText)
{
    Lookup lookup(QStringLiteral("query_500.txt"));
    EXPECT_FALSE(lookup.Run());
    EXPECT_EQ(lookup.result.status, QStringLiteral("500 Unknown developer email"));
    EXPECT_EQ(lookup.result.tracks.size(), 3);
}

TEST(LookupDisc, FailedReadLeavesThePagesAlone)
{
    const QByteArray notARecord = CCddbTestServer::HttpReply(
        "210 rock 0d027403 CD database entry follows\r\n# xmcd\r\nDTITLE=A / B\r\n.\r\n");
    for (const QByteArray &reply : {CCddbTestServer::FixtureReply(QStringLiteral("read_401.txt")), notARecord}) {
        Lookup lookup(QStringLiteral("query_200.txt"), reply);
        EXPECT_FALSE(lookup.Run());
        EXPECT_EQ(lookup.result.outcome, CLookupResult::ReadFailed);
        EXPECT_FALSE(lookup.result.ChangesPages());
        EXPECT_EQ(lookup.result.status, QStringLiteral("Unable to get the disc info..."));
    }
}

TEST(LookupDisc, UnreadableDiscIsReportedAndNothingIsAsked)
{
    Lookup lookup(QStringLiteral("query_200.txt"));
    lookup.drive = lookup.dir.filePath(QStringLiteral("nothing.cue"));
    EXPECT_FALSE(lookup.Run());
    EXPECT_EQ(lookup.result.outcome, CLookupResult::DiscUnreadable);
    EXPECT_FALSE(lookup.result.ChangesPages());
    ASSERT_EQ(lookup.sink.messages.size(), 1);
    EXPECT_TRUE(lookup.sink.messages.first().contains(lookup.drive));
    EXPECT_TRUE(lookup.server.Requests().isEmpty());
}

TEST(LookupDisc, SeveralMatchesReadTheFirstOrTheChosenOne)
{
    Lookup first(QStringLiteral("query_211.txt"));
    ASSERT_TRUE(first.Run());
    EXPECT_EQ(first.ReadRequests().value(0).section(QLatin1Char('&'), 0, 0),
              QStringLiteral("GET /~cddb/cddb.cgi?cmd=cddb+read+rock+0d027403"));

    Lookup chosen(QStringLiteral("query_211.txt"));
    QStringList offered;
    chosen.client.SetMatchChooser([&offered](const CFreedbMatchArray &matches) {
        for (const CFreedbMatch &m : matches)
            offered.append(m.category);
        return 2;
    });
    ASSERT_TRUE(chosen.Run());
    EXPECT_EQ(offered, (QStringList{QStringLiteral("rock"), QStringLiteral("folk"), QStringLiteral("jazz")}));
    EXPECT_EQ(chosen.ReadRequests().value(0).section(QLatin1Char('&'), 0, 0),
              QStringLiteral("GET /~cddb/cddb.cgi?cmd=cddb+read+jazz+0d027405"));
    EXPECT_EQ(chosen.result.item.freedbId, QString::number(0x0d027405u)); // the match's identifier

    Lookup refused(QStringLiteral("query_211.txt"));
    refused.client.SetMatchChooser([](const CFreedbMatchArray &) { return -1; });
    EXPECT_FALSE(refused.Run());
    EXPECT_EQ(refused.result.outcome, CLookupResult::Cancelled);
    EXPECT_TRUE(refused.ReadRequests().isEmpty());
}

TEST(LookupDisc, CancelChangesNothing)
{
    Lookup lookup(QStringLiteral("query_202.txt"));
    std::atomic_bool cancel{false};
    lookup.client.SetCancelFlag(&cancel);
    lookup.client.SetStatusCallback([&cancel](const QString &text) {
        if (text.startsWith(QLatin1String("Please wait")))
            cancel = true;
    });
    EXPECT_FALSE(lookup.Run());
    EXPECT_EQ(lookup.result.outcome, CLookupResult::Cancelled);
    EXPECT_FALSE(lookup.result.ChangesPages());
    EXPECT_TRUE(lookup.result.tracks.isEmpty());
    EXPECT_TRUE(lookup.result.item.artistName.isEmpty());
}

TEST(LookupDisc, RecordValuesBeyondTheDisc)
{
    // No DYEAR, four titles for a three-track disc, 3422 seconds.
    const QByteArray record = CCddbTestServer::HttpReply(
        "210 rock 0d027403 CD database entry follows\r\n# xmcd\r\n# Track frame offsets:\r\n# 150\r\n"
        "# Disc length: 3422 seconds\r\n# Submitted via: T 1\r\nDISCID=0d027403\r\nDTITLE=A / B\r\n"
        "TTITLE0=a\r\nTTITLE1=b\r\nTTITLE2=c\r\nTTITLE3=d\r\nEXTT3=\r\n.\r\n");
    Lookup lookup(QStringLiteral("query_200.txt"), record);
    ASSERT_TRUE(lookup.Run());
    EXPECT_EQ(lookup.result.item.year, 0);
    EXPECT_EQ(lookup.result.item.length, QStringLiteral("57:02"));
    EXPECT_EQ(Rows(lookup.result.tracks), (QStringList{QStringLiteral("1|a|03:38"), QStringLiteral("2|b|03:30"),
                                                       QStringLiteral("3|c|03:20"), QStringLiteral("4|d|")}));
}

} // namespace
