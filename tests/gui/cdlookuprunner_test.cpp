/*
 * Runs whole CD lookups through RunCdLookup against a local test server, with a disc image in
 * place of a drive. The server answers the query and then the read from fixture files, while
 * handlers registered beforehand operate the progress window or the match chooser that RunCdLookup
 * opens. The call returns only when the lookup is over, so the result, the messages and the
 * recorded requests are checked after it.
 */
#include "cdlookup/CdLookupRunner.h"
#include "cdlookup/FreedbMatchDlg.h"
#include "settings/Settings.h"

#include "CdTestSupport.h"
#include "RecordingSink.h"
#include "CddbTestServer.h"
#include "gui_modal.h"
#include "gui_Keyboard.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using Reply = CCddbTestServer::Reply;

// The directory comes first because the settings file and the disc image lie in it. The server is
// started before the constructor body runs, so its port is known when the settings are filled in.
struct Fixture
{
    explicit Fixture(CCddbTestServer::Handler handler)
        : server(std::move(handler))
    {
        settings.SetFreedbServer(QStringLiteral("127.0.0.1"));
        settings.SetFreedbPort(server.Port());
        drive = TestSupport::MakeDiscImage(dir, QStringLiteral("example.cue"));
    }
    QTemporaryDir dir;
    CSettings settings{dir.filePath(QStringLiteral("settings.ini"))};
    CCddbTestServer server;
    QString drive;
};

// A lookup sends a query and then a read. Whatever is not a query gets the read fixture, so a test
// chooses only how the query is answered.
Reply QueryThenRead(const QByteArray &request, const QString &queryFixture)
{
    return Reply{CCddbTestServer::FixtureReply(request.contains("cddb+query") ? queryFixture
                                                                             : QStringLiteral("read_example.txt"))};
}

TEST(CdLookupRunner, FillsTheResultWhileTheWindowKeepsRunning)
{
    // The query is answered only once the user-interface thread has shown the progress and gone on
    // ticking: a blocked window holds the answer back until the cap and fails the checks below.
    std::atomic_int ticks{0};
    // Both are shared with the server's handler, so they are atomic, and they are declared before
    // the fixture so that they outlive the server.
    std::atomic_bool progressShown{false};
    Fixture f([&ticks, &progressShown](const QByteArray &request) {
        if (request.contains("cddb+query")) {
            QElapsedTimer held;
            held.start();
            while (!(progressShown && ticks > 10) && !held.hasExpired(30000))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return QueryThenRead(request, QStringLiteral("query_200.txt"));
    });
    // Longer than the 30 seconds the handler may hold the answer, so a blocked window fails the
    // checks below and not by a network timeout.
    f.settings.SetFreedbTimeout(60000);
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    // At 20 ms a tick, the more than 10 ticks needed take a little over 200 ms of a running event
    // loop.
    ticker.start(20);
    // The QPointer becomes null if the watcher deletes itself, so the delete after the lookup is
    // harmless in both cases.
    const QPointer<QTimer> watch =
        HandleNextModalOf<QProgressDialog>([&progressShown](QProgressDialog *) { progressShown = true; }, OtherModals::Pass);
    QStringList statuses;
    const CLookupResult r = RunCdLookup(nullptr, f.drive, f.settings, [&statuses](const QString &s) { statuses.append(s); });
    delete watch; // still waiting when the progress never showed
    EXPECT_EQ(r.outcome, CLookupResult::Found);
    EXPECT_EQ(r.item.title, QStringLiteral("Nächte am Fluß"));
    EXPECT_EQ(r.tracks.size(), 3);
    EXPECT_TRUE(progressShown);
    EXPECT_GT(ticks, 10);
    QTest::qWait(50); // the last queued status
    // value() gives an empty string for index -1, so a lookup that reported no status fails here
    // without reading outside the list.
    EXPECT_EQ(statuses.value(statuses.size() - 1), QStringLiteral("Done"));
}

TEST(CdLookupRunner, SeveralMatchesAreOfferedWithTheFirstPreselected)
{
    Fixture f([](const QByteArray &request) { return QueryThenRead(request, QStringLiteral("query_211.txt")); });
    QStringList shown;
    HandleNextModalOf<CFreedbMatchDlg>([&shown](CFreedbMatchDlg *chooser) {
        auto *list = chooser->findChild<QTreeWidget *>(QStringLiteral("matches"));
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            shown.append(list->topLevelItem(i)->text(0) + QLatin1Char('|') + list->topLevelItem(i)->text(1));
        TestSupport::FocusOn(list);
        // Return is pressed without choosing a row, so the match that is read must be the
        // preselected one.
        TestSupport::PressKey(Qt::Key_Return);
    }, OtherModals::Pass);
    const CLookupResult r = RunCdLookup(nullptr, f.drive, f.settings);
    EXPECT_EQ(r.outcome, CLookupResult::Found);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("rock|Héloïse Brånd / Nächte am Fluß"),
                                  QStringLiteral("folk|Another Band / Another Album"),
                                  QStringLiteral("jazz|Third Trio / Third Album")}));
    const QStringList requests = f.server.Requests();
    // One query and one read: the second request carries the category and disc id of the first
    // match.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests[1].startsWith(QLatin1String("GET /~cddb/cddb.cgi?cmd=cddb+read+rock+0d027403&")));
}

TEST(CdLookupRunner, ChoosingAnotherMatchReadsIt)
{
    Fixture f([](const QByteArray &request) { return QueryThenRead(request, QStringLiteral("query_211.txt")); });
    HandleNextModalOf<CFreedbMatchDlg>([](CFreedbMatchDlg *chooser) {
        auto *list = chooser->findChild<QTreeWidget *>(QStringLiteral("matches"));
        // Item views receive mouse events on their viewport, and visualItemRect is in its
        // coordinates. Index 2 is the third match, the jazz one.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(2)).center());
        QTest::mouseClick(TestSupport::ButtonWithText(chooser, QStringLiteral("&OK")), Qt::LeftButton);
    }, OtherModals::Pass);
    const CLookupResult r = RunCdLookup(nullptr, f.drive, f.settings);
    // The id is kept as decimal text: 0d027405 in hexadecimal is 218264581.
    EXPECT_EQ(r.item.freedbId, QString::number(0x0d027405u));
}

TEST(CdLookupRunner, CancelEndsTheLookupAndChangesNothing)
{
    Fixture f([](const QByteArray &request) {
        Reply reply = QueryThenRead(request, QStringLiteral("query_202.txt"));
        reply.mode = CCddbTestServer::Mode::Silent;
        // The answer is held for 30 seconds and the timeout is 60, so the Cancel click after 200
        // ms is what ends the lookup.
        reply.holdMs = 30000;
        return reply;
    });
    f.settings.SetFreedbTimeout(60000);
    HandleNextModalOf<QProgressDialog>([](QProgressDialog *progress) {
        QTimer::singleShot(200, progress, [progress] {
            QTest::mouseClick(TestSupport::ButtonWithText(progress, QStringLiteral("&Cancel")), Qt::LeftButton);
        });
    }, OtherModals::Pass);
    const CLookupResult r = RunCdLookup(nullptr, f.drive, f.settings);
    EXPECT_EQ(r.outcome, CLookupResult::Cancelled);
    EXPECT_FALSE(r.ChangesPages());
    EXPECT_TRUE(r.tracks.isEmpty());
}

TEST(CdLookupRunner, UnreadableDiscMessageIsShownAfterTheLookup)
{
    Fixture f([](const QByteArray &request) { return QueryThenRead(request, QStringLiteral("query_200.txt")); });
    TestSupport::CRecordingSink sink;
    // Declared after the sink, so it is destroyed first and never refers to a sink that is gone.
    CScopedMessageSink scoped(&sink);
    // This file is never created, so reading the disc fails.
    const QString drive = f.dir.filePath(QStringLiteral("nothing.cue"));
    const CLookupResult r = RunCdLookup(nullptr, drive, f.settings);
    EXPECT_EQ(r.outcome, CLookupResult::DiscUnreadable);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages.first().contains(drive));
    // The disc is read before the server is contacted, so a failed read sends no request.
    EXPECT_TRUE(f.server.Requests().isEmpty());
}

} // namespace
