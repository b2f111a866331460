// Another program holding the catalog for a moment: every operation waits for it instead of
// failing at once, and says that it waits.
#include "LockHolder.h"
#include "TempCatalog.h"

#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"

#include <QElapsedTimer>
#include <functional>
#include <gtest/gtest.h>

using TestSupport::CLockHolder;
using TestSupport::CTempCatalog;

namespace {

// The artist is the same for every item; the title tells the stored "old" item from the "new" one
// saved during the wait.
MusicItem Item(const QString &title)
{
    MusicItem item;
    item.artistName = QStringLiteral("Waiting Artist");
    item.title = title;
    return item;
}

} // namespace

TEST(BusyWait, OperationsWaitForAnotherProgramsLockAndSucceed)
{
    const CMusicRecord record;
    const struct
    {
        const char *name;
        // The lock has to fit the operation: BEGIN IMMEDIATE stops other writers but lets readers
        // through, so counting and opening need BEGIN EXCLUSIVE to be held up at all. An open read
        // is enough to block a commit or the compacting.
        const char *lockSql;
        std::function<bool(CTempCatalog &)> operation;
    } cases[] = {
        {"save while another program writes", "BEGIN IMMEDIATE",
         [&record](CTempCatalog &c) {
             CTrackArray tracks(2);
             return record.SaveItemWithTracks(c.db(), Item(QStringLiteral("new")), -1, tracks) != -1;
         }},
        {"save while another program reads", "BEGIN; SELECT COUNT(*) FROM music",
         [&record](CTempCatalog &c) { return record.SaveItem(c.db(), Item(QStringLiteral("new")), -1) != -1; }},
        {"delete", "BEGIN IMMEDIATE", [&record](CTempCatalog &c) { return record.DeleteItem(c.db(), 1, false); }},
        {"delete for good", "BEGIN IMMEDIATE",
         [&record](CTempCatalog &c) { return record.DeleteItem(c.db(), 1, true); }},
        {"count while another program commits", "BEGIN EXCLUSIVE",
         [&record](CTempCatalog &c) { return record.CountItems(c.db(), false) == 1; }},
        {"open while another program commits", "BEGIN EXCLUSIVE", [](CTempCatalog &c) { return c.Reopen(); }},
        {"compact", "BEGIN; SELECT COUNT(*) FROM music",
         [](CTempCatalog &c) { return CDatabaseEx::CompactCatalog(c.db()); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CTempCatalog catalog;
        ASSERT_TRUE(catalog.IsOpen());
        // Stored before the lock is taken. As the first item of a fresh catalog it has id 1, which
        // the delete cases use, and it makes the expected count 1.
        ASSERT_NE(record.SaveItem(catalog.db(), Item(QStringLiteral("old")), -1), -1);
        QElapsedTimer timer;
        // Started before the lock is taken, so the measured time covers the whole hold; 900
        // against 1000 leaves some slack.
        timer.start();
        {
            CLockHolder other(catalog.path(), catalog.password(), c.lockSql, 1000);
            // Without this check an operation that met no lock would succeed at once and prove
            // nothing about waiting.
            ASSERT_TRUE(other.Locked());
            EXPECT_TRUE(c.operation(catalog));
            EXPECT_GE(timer.elapsed(), 900) << "it did not wait for the lock";
        }
        EXPECT_EQ(catalog.sink().busyWaits, 1) << "the wait is shown once";
        // Other kinds of message may appear; only an error would mean that the wait ended in
        // failure.
        EXPECT_FALSE(catalog.sink().kinds.contains(MessageKind::Error))
            << qPrintable(catalog.sink().messages.join(QLatin1Char('\n')));
    }
}
