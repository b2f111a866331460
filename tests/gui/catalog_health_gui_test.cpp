// The window checks every page of the catalog it opens, in the background: a catalog damaged
// where opening and the first list never read turns read-only with the message to restore a
// backup; a sound catalog stays writable.
#include "TestSupport.h"
#include "gui_MainWindowFixture.h"

#include "document/CollectionDoc.h"
#include "frame/Commands.h"
#include "frame/MainFrame.h"
#include "settings/Settings.h"
#include "storage/Database.h"
#include "views/ItemListCtrl.h"
#include "views/TopView.h"

#include <QAction>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

namespace {

const QList<FixtureItem> kItems = {{QStringLiteral("Amber Coast"), QStringLiteral("Tide"), 2001, {}},
                                   {QStringLiteral("Birch Lane"), QStringLiteral("Frost"), 2002, {}}};

// Flips bytes in the middle of the page of an index that starting the window never reads.
void DamageUnreadPage(const QString &path, const QString &password)
{
    QString error;
    std::unique_ptr<CDatabase> db = CDatabase::Open(path, password, false, &error);
    ASSERT_TRUE(db) << qPrintable(error);
    // SQLite counts pages from 1, so page n starts at (n - 1) times the page size: page 5 with
    // pages of 4096 bytes starts at byte 16384.
    CStatement root = db->Prepare(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'music_orchestras_name'"));
    ASSERT_TRUE(root.Next());
    const qint64 page = root.ColumnInt(0);
    // Lets go of the finished query, so that none is left on the connection when it is closed
    // below.
    root = CStatement();
    CStatement size = db->Prepare(QStringLiteral("PRAGMA page_size"));
    ASSERT_TRUE(size.Next());
    const qint64 pageSize = size.ColumnInt(0);
    size = CStatement();
    // The connection is closed before the file is changed behind its back; its cached pages would
    // no longer match the file.
    db.reset();
    TestSupport::DamagePage(path, page, pageSize, 4);
}

} // namespace

TEST(CatalogHealthWatch, DamageTheWindowNeverReadIsFoundAndTheCatalogTurnsReadOnly)
{
    // Both cases go through the same steps. The sound one shows that the check alone does not make
    // a catalog read-only.
    const struct
    {
        const char *name;
        bool damaged;
    } cases[] = {{"sound", false}, {"damaged", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CMainWindowFixture fixture{kItems};
        // Must come before Start: the catalog file exists once the fixture is built, but the
        // window has not opened it yet.
        if (c.damaged)
            DamageUnreadPage(fixture.CatalogPath(), fixture.Settings().CatalogPassword());
        CMainFrame &frame = fixture.Start();
        EXPECT_EQ(frame.List().List().model()->rowCount(), 2) << "the damage is where the list does not read";
        // The check runs beside the window, so its outcome can be tested only after it has ended.
        // 30 seconds is the limit, not the usual wait.
        ASSERT_TRUE(QTest::qWaitFor([&frame] { return !frame.IsCheckingCatalog(); }, 30000));
        // Gives events still queued at the end of the check a chance to reach the window.
        QCoreApplication::processEvents();

        const auto *readOnly = frame.findChild<QLabel *>(QStringLiteral("readOnlyPane"));
        ASSERT_NE(readOnly, nullptr);
        // The pane, the delete command and the database itself must agree: all three change with
        // the damage, or none does.
        EXPECT_EQ(readOnly->isVisible(), c.damaged);
        EXPECT_EQ(frame.Action(ID_DELETE_POST)->isEnabled(), !c.damaged);
        EXPECT_EQ(fixture.Doc().GetDatabase()->IsReadOnly(), c.damaged);
        if (c.damaged) {
            // Stops the test on any other count, as first() needs an element; a second message
            // about the same damage would fail here too.
            ASSERT_EQ(fixture.sink.messages.size(), 1);
            const QString message = fixture.sink.messages.first();
            EXPECT_TRUE(message.startsWith(QStringLiteral("The catalog %1 is damaged (").arg(fixture.CatalogPath())))
                << qPrintable(message);
            EXPECT_TRUE(message.contains(QStringLiteral("restore it from a backup"))) << qPrintable(message);
        } else {
            EXPECT_TRUE(fixture.sink.messages.isEmpty()) << qPrintable(fixture.sink.messages.join(QLatin1Char('\n')));
        }
    }
}
