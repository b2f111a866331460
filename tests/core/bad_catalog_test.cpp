// Catalogs that cannot be used: the program says why, goes on without a catalog, and never
// writes to the file; a save that the engine refuses is reported, never taken for done.
#include "TempCatalog.h"
#include "TestSupport.h"

#include "document/CatalogChooser.h"
#include "document/CollectionDoc.h"
#include "settings/Settings.h"
#include "storage/CatalogFile.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"
#include "storage/TrackRecord.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::CRecordingSink;
using TestSupport::WriteFile;

namespace {

// Points the program at catalogs it cannot open or cannot write, and checks both what it reports
// and that the file stays untouched. The first test builds sound catalogs, derives truncated and
// locked ones from them, and starts a document on each; the second lets another connection hold a
// lock while a save is tried. Both take a FileState before the attempt and compare it afterwards,
// while a recording sink collects the messages.
const QString kPassword = QStringLiteral("Rorodo");

// What "nothing was written" compares: the bytes, the size and the modification time, and
// no journal left beside the file.
struct FileState
{
    QByteArray hash;
    qint64 size = -1;
    QDateTime modified;
    bool journal = false;

    static FileState Of(const QString &path)
    {
        FileState state;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            state.hash = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
        const QFileInfo info(path);
        // QFileInfo gives size 0 for a missing file too, so -1 keeps missing apart from empty; a
        // run that created the missing catalog would show as a change.
        state.size = info.exists() ? info.size() : -1;
        state.modified = info.lastModified();
        state.journal = QFileInfo::exists(path + QStringLiteral("-journal"));
        return state;
    }
    bool operator==(const FileState &o) const
    {
        return hash == o.hash && size == o.size && modified == o.modified && journal == o.journal;
    }
};

// Plays a user who cancels the file dialog: the empty name it returns means nothing was chosen.
// Both dialogs log to one list, so a test that expects a single entry also notices a second dialog
// of either sort.
class CCancellingChooser final : public ICatalogChooser
{
public:
    QStringList proposed;
    QString ChooseCatalogToOpen(const QString &initialName, const QString &) override
    {
        proposed << initialName;
        return {};
    }
    QString ChooseCatalogToCreate(const QString &initialName, const QString &) override
    {
        proposed << initialName;
        return {};
    }
};

bool HasErrorFormat(const QString &message)
{
    return message.contains(QStringLiteral("\r\n\r\n") + QString(68, QLatin1Char('-')) + QStringLiteral("\r\nLine: "));
}

// A catalog of a few dozen items with tracks, so that it spans many pages.
void MakeFilledCatalog(const QString &path, const QString &password)
{
    // A failed ASSERT returns from this helper only, and the calling test runs on with whatever
    // file is there.
    ASSERT_TRUE(CatalogFile::CreateEmptyCatalog(path, password));
    std::unique_ptr<CDatabase> db;
    ASSERT_TRUE(CDatabaseEx::OpenDatabase(db, path, password));
    const CMusicRecord record;
    CTransaction transaction(*db);
    for (int i = 0; i < 40; ++i) {
        MusicItem item;
        item.artistName = QStringLiteral("Artist %1").arg(i % 9);
        item.title = QStringLiteral("Title %1").arg(i);
        // The notes alone come to 40 x 400 = 16,000 characters, more than fifteen pages of 1,024
        // bytes, so cutting the file in half takes away real content.
        item.notes = QString(400, QLatin1Char('n'));
        CTrackArray tracks(8);
        for (int t = 0; t < tracks.size(); ++t)
            tracks[t].title = QStringLiteral("Track %1").arg(t);
        ASSERT_NE(record.SaveItemWithTracks(db.get(), item, -1, tracks), -1);
    }
    ASSERT_TRUE(transaction.Commit());
}

void CopyTruncated(const QString &from, const QString &to, qint64 size)
{
    QFile source(from);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QFile target(to);
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.write(source.read(size));
}

} // namespace

TEST(BadCatalog, StartUpSaysWhyOffersTheDialogAndRunsWithoutTouchingTheFile)
{
    // Sends Qt's standard locations to test folders, so that the files of the user running the
    // tests stay out of it.
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    const auto path = [&dir](const char *name) { return dir.filePath(QLatin1String(name)); };
    MakeFilledCatalog(path("good.muf"), kPassword);
    MakeFilledCatalog(path("other-key.muf"), QStringLiteral("not the setting"));
    MakeFilledCatalog(path("locked.muf"), kPassword);
    const qint64 size = QFileInfo(path("good.muf")).size();
    // Integer division rounds down to a whole number of 1,024-byte pages: a file of 99 pages,
    // 101,376 bytes, halves to 50,688 and is cut at 50,176, which is 49 pages. The cut thus falls
    // on a page boundary, and only the missing pages give it away.
    CopyTruncated(path("good.muf"), path("half.muf"), size / 2 / 1024 * 1024);
    // Here the cut falls inside a page, leaving 924 of the last 1,024 bytes.
    CopyTruncated(path("good.muf"), path("short.muf"), size - 100);
    CopyTruncated(path("good.muf"), path("first-page.muf"), 1024);
    WriteFile(path("text.muf"), QByteArrayLiteral("Artist;Title\nABBA;Gold\n"));

    // Another connection holds the catalog in an exclusive transaction.
    QString error;
    std::unique_ptr<CDatabase> locker = CDatabase::Open(path("locked.muf"), kPassword, false, &error);
    ASSERT_TRUE(locker) << qPrintable(error);
    // An exclusive transaction shuts out readers as well in SQLite's rollback-journal mode, so
    // another connection cannot even read the catalog. It has to last for the whole loop, and ends
    // when locker is reset.
    ASSERT_TRUE(locker->Execute(QStringLiteral("BEGIN EXCLUSIVE")));

    const struct
    {
        const char *name;
        const char *file;
    } cases[] = {
        {"missing file", "missing.muf"},
        {"not a catalog", "text.muf"},
        {"truncated to half its pages", "half.muf"},
        {"truncated inside its last page", "short.muf"},
        {"only the first page left", "first-page.muf"},
        {"another password", "other-key.muf"},
        {"locked by another connection", "locked.muf"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(c.file);
        const FileState before = FileState::Of(file);
        CSettings settings(dir.filePath(QStringLiteral("Collection.ini")));
        settings.SetLastDatabase(file);
        CCancellingChooser chooser;
        CRecordingSink sink;
        CScopedMessageSink installed(&sink);
        {
            // The document lives in its own block so that it is destroyed before the file is
            // compared; a write made on closing would count too.
            CCollectionDoc doc(settings, chooser);
            EXPECT_EQ(doc.GetDatabase(), nullptr);
            ASSERT_EQ(sink.messages.size(), 1);
            EXPECT_TRUE(HasErrorFormat(sink.messages.first())) << qPrintable(sink.messages.first());
            EXPECT_EQ(chooser.proposed, QStringList{QLatin1String(c.file)});
            // Without a catalog every operation fails quietly.
            MusicItem item;
            EXPECT_FALSE(doc.GetMusicRecord().LoadItem(doc.GetDatabase(), 1, item).IsOk());
            EXPECT_EQ(doc.GetMusicRecord().CountItems(doc.GetDatabase(), false), -1);
        }
        EXPECT_TRUE(FileState::Of(file) == before) << "the file was written";
        // A failed opening and a cancelled dialog must not clear or replace the remembered path.
        EXPECT_EQ(settings.LastDatabase(), file);
        EXPECT_EQ(sink.messages.size(), 1);
    }
    locker.reset();
    std::unique_ptr<CDatabase> db;
    EXPECT_TRUE(CDatabaseEx::OpenDatabase(db, path("locked.muf"), kPassword)) << "opens once the lock is gone";
}

TEST(BadCatalog, SavingIntoACatalogAnotherConnectionHoldsIsReportedAndStoresNothing)
{
    // A writer blocks our transaction from starting; a reader blocks its commit.
    const struct
    {
        const char *name;
        const char *lockSql;
    } cases[] = {
        {"another writer", "BEGIN IMMEDIATE"},
        {"another reader", "BEGIN; SELECT COUNT(*) FROM music_artists"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::CTempCatalog catalog;
        ASSERT_TRUE(catalog.IsOpen());
        QString error;
        std::unique_ptr<CDatabase> other = CDatabase::Open(catalog.path(), catalog.password(), false, &error);
        ASSERT_TRUE(other) << qPrintable(error);
        // A plain BEGIN takes no lock in SQLite; it is the SELECT after it that gives the reader a
        // shared lock, held until the transaction ends.
        ASSERT_TRUE(other->Execute(QString::fromLatin1(c.lockSql)));
        const FileState before = FileState::Of(catalog.path());

        MusicItem item;
        item.artistName = QStringLiteral("New Artist");
        item.title = QStringLiteral("Never stored");
        CTrackArray tracks(3);
        const CMusicRecord record;
        EXPECT_EQ(record.SaveItemWithTracks(catalog.db(), item, -1, tracks), -1);
        ASSERT_EQ(catalog.sink().messages.size(), 1);
        EXPECT_TRUE(catalog.sink().messages.first().startsWith(
            QStringLiteral("The catalog %1 is in use by another program (database is locked).").arg(catalog.path())))
            << qPrintable(catalog.sink().messages.first());
        EXPECT_EQ(catalog.sink().busyWaits, 1) << "the wait was shown";
        // Ids kept from a save that was undone would point at a row that does not exist, and the
        // retry at the end passes these same tracks again.
        EXPECT_EQ(tracks.first().musicId, -1) << "the tracks keep their unsaved ids";
        EXPECT_FALSE(catalog.db()->InTransaction());

        // The lock is given up before the checks below, so that they can read the catalog and the
        // retry can succeed.
        other->Execute(QStringLiteral("ROLLBACK"));
        other.reset();
        EXPECT_TRUE(FileState::Of(catalog.path()) == before) << "the file was written";
        EXPECT_EQ(record.CountItems(catalog.db(), false), 0);
        EXPECT_EQ(CDatabaseEx::CountFlagged(catalog.db(), QStringLiteral("music_artists"),
                                            QStringLiteral("artist_deleted"), false),
                  0)
            << "no lookup value of the failed save is left";
        // The same save goes through once the other connection is gone.
        EXPECT_NE(record.SaveItemWithTracks(catalog.db(), item, -1, tracks), -1);
    }
}
