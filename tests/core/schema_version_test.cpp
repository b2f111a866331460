// The catalog's format version: new catalogs carry the current one, older catalogs are brought
// up to date on open after a copy is kept, newer ones are refused, and a failed upgrade leaves
// the file as it was.
#include "TempCatalog.h"
#include "TestSupport.h"

#include "settings/ProgramInfo.h"
#include "settings/Settings.h"
#include "storage/CatalogFile.h"
#include "storage/CatalogUpgrade.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"
#include "storage/Schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;
using TestSupport::FileHash;

namespace {

// The error text is dropped, so callers judge only the number returned.
int RecordedVersion(CDatabase &db)
{
    QString error;
    return SchemaVersion::Read(db, &error);
}

bool HasColumn(CDatabase &db, const QString &table, const QString &column)
{
    CStatement stmt = db.Prepare(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (stmt.Next()) {
        if (stmt.ColumnText(1) == column)
            return true;
    }
    return false;
}

// A catalog with one item that records the given version, closed.
void MakeCatalogOfVersion(CTempCatalog &catalog, int version)
{
    // The ASSERT macros return from the function they stand in, which is why this helper returns
    // void.
    ASSERT_TRUE(catalog.IsOpen());
    MusicItem item;
    item.artistName = QStringLiteral("Kept Artist");
    item.title = QStringLiteral("Kept Title");
    ASSERT_NE(CMusicRecord().SaveItem(catalog.db(), item, -1), -1);
    ASSERT_TRUE(catalog.db()->Execute(QStringLiteral("PRAGMA user_version = %1").arg(version)));
    // Closed, so that callers can hash the finished file and then open it in the way they want to
    // test.
    catalog.Close();
}

// Opens through CDatabase, not CDatabaseEx::OpenDatabase, whose open runs the program's own
// upgrade. The catalog thus keeps its recorded version until a test calls BringUpToDate with its
// own steps. The result is null after a failure, so callers assert on it.
std::unique_ptr<CDatabase> OpenPlain(const CTempCatalog &catalog)
{
    QString error;
    auto db = CDatabase::Open(catalog.path(), catalog.password(), false, &error);
    EXPECT_TRUE(db) << qPrintable(error);
    return db;
}

// Sample steps on columns of their own, so they never meet the program's real steps.
const SchemaVersion::Step kAddBarcode = {"music: barcode",
                                         "ALTER TABLE music ADD COLUMN sample_barcode TEXT NOT NULL DEFAULT ''"};
// The second step: the base version is 1 and each step adds one, so a catalog with both steps
// applied is at version 3.
const SchemaVersion::Step kAddMbid = {"music: mbid", "ALTER TABLE music ADD COLUMN sample_mbid TEXT NOT NULL DEFAULT ''"};
// SQLite refuses this when it runs, and its error names the missing table, which the failure test
// looks for in the message.
const SchemaVersion::Step kBroken = {"a broken step", "ALTER TABLE no_such_table ADD COLUMN x INTEGER"};

} // namespace

TEST(SchemaVersion, NewCatalogsCarryTheCurrentVersion)
{
    CTempCatalog catalog;
    ASSERT_TRUE(catalog.IsOpen());
    EXPECT_EQ(RecordedVersion(*catalog.db()), SchemaVersion::Current());
    EXPECT_GE(SchemaVersion::Current(), SchemaVersion::kBaseVersion);

    const QString templatePath = theProgramInfo.GetProgramDir() + QStringLiteral("template.bin");
    for (const QString &password : {CSettings::DefaultCatalogPassword(), QStringLiteral("another key")}) {
        SCOPED_TRACE(password.toStdString());
        // Both passes use the same target, so the second must replace the catalog that the first
        // one made, under another password.
        const QString target = catalog.filePath(QStringLiteral("new.muf"));
        ASSERT_TRUE(CatalogFile::CreateFromTemplate(templatePath, CSettings::DefaultCatalogPassword(), target, password));
        std::unique_ptr<CDatabase> db;
        ASSERT_TRUE(CDatabaseEx::OpenDatabase(db, target, password));
        EXPECT_EQ(RecordedVersion(*db), SchemaVersion::Current());
    }
}

TEST(SchemaVersion, AnOlderCatalogIsCopiedThenUpgradedInOneStep)
{
    const SchemaVersion::StepList steps = {kAddBarcode, kAddMbid};
    // A recorded 0 counts as the base version 1, so its backup is named v1. At version 2 the
    // barcode column is already there and only the mbid step may run: adding the column a second
    // time would fail as a duplicate.
    const struct
    {
        const char *name;
        int recorded;
        int backupVersion; // the version the backup is named after
        bool barcodeBefore;
    } cases[] = {
        {"made before versions were recorded", 0, 1, false},
        {"the base version", 1, 1, false},
        {"one step behind", 2, 2, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        CTempCatalog catalog;
        if (c.barcodeBefore) {
            // Applies the first step by hand, so that the tables match the version 2 recorded
            // next.
            ASSERT_TRUE(catalog.db()->Execute(QString::fromUtf8(kAddBarcode.sql)));
        }
        MakeCatalogOfVersion(catalog, c.recorded);
        // Taken while the catalog is closed and before any upgrade; the backup must match it
        // exactly.
        const QByteArray before = FileHash(catalog.path());
        auto db = OpenPlain(catalog);
        ASSERT_TRUE(db);

        QString message;
        ASSERT_TRUE(CatalogUpgrade::BringUpToDate(*db, steps, &message)) << qPrintable(message);
        // Base version 1 plus two steps, whichever of the three versions the catalog started from.
        EXPECT_EQ(RecordedVersion(*db), 3);
        EXPECT_TRUE(HasColumn(*db, QStringLiteral("music"), QStringLiteral("sample_barcode")));
        EXPECT_TRUE(HasColumn(*db, QStringLiteral("music"), QStringLiteral("sample_mbid")));
        EXPECT_FALSE(db->InTransaction());
        MusicItem item;
        // The post saved by MakeCatalogOfVersion is the first in a new catalog, so its id is 1.
        EXPECT_TRUE(CMusicRecord().LoadItem(db.get(), 1, item).Value());
        EXPECT_EQ(item.title, QStringLiteral("Kept Title"));

        const QString backup = CatalogUpgrade::BackupPath(catalog.path(), c.backupVersion);
        EXPECT_EQ(backup, catalog.filePath(QStringLiteral("test.v%1-backup.muf").arg(c.backupVersion)));
        EXPECT_EQ(FileHash(backup), before) << "the copy is the catalog as it was";
        EXPECT_NE(FileHash(catalog.path()), before);

        // Up to date now: opening again writes nothing.
        QFile::remove(backup);
        // The first backup is gone by now, so one made by the second call would be caught by the
        // last check.
        const QByteArray upgraded = FileHash(catalog.path());
        ASSERT_TRUE(CatalogUpgrade::BringUpToDate(*db, steps, &message));
        EXPECT_EQ(FileHash(catalog.path()), upgraded);
        EXPECT_FALSE(QFile::exists(backup));
    }
}

TEST(SchemaVersion, TheProgramsStepsBringABaseCatalogItsBarcodeAndMbid)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("base.muf"));
    {
        // The base tables alone, marked as version 1. The inner block closes this connection
        // before OpenDatabase opens the file again and has to run the program's real steps.
        QString error;
        auto db = CDatabase::Open(path, QString(), true, &error);
        ASSERT_TRUE(db) << qPrintable(error);
        ASSERT_TRUE(db->Execute(QString::fromUtf8(kCatalogSchemaSql)));
        ASSERT_TRUE(db->Execute(QStringLiteral("PRAGMA user_version = 1")));
    }
    std::unique_ptr<CDatabase> db;
    ASSERT_TRUE(CDatabaseEx::OpenDatabase(db, path, QString()));
    EXPECT_EQ(RecordedVersion(*db), SchemaVersion::Current());
    MusicItem item;
    item.artistName = QStringLiteral("A");
    item.title = QStringLiteral("T");
    item.barcode = QStringLiteral("5012345678900");
    item.mbid = QStringLiteral("4f7c1a52-0b3e-4d0e-9c2a-6d8e1f2a3b4c");
    const qint32 id = CMusicRecord().SaveItem(db.get(), item, -1);
    ASSERT_NE(id, -1);
    // Loaded into a fresh item, so both values can only come from the upgraded columns.
    MusicItem loaded;
    ASSERT_TRUE(CMusicRecord().LoadItem(db.get(), id, loaded).Value());
    EXPECT_EQ(loaded.barcode, item.barcode);
    EXPECT_EQ(loaded.mbid, item.mbid);
}

TEST(SchemaVersion, NothingIsWrittenWhenNoStepHasWorkToDo)
{
    // A catalog without a recorded version has the base tables: with no steps it is current.
    CTempCatalog catalog;
    MakeCatalogOfVersion(catalog, 0);
    const QByteArray before = FileHash(catalog.path());
    auto db = OpenPlain(catalog);
    ASSERT_TRUE(db);
    QString message;
    // Not even the missing version number is filled in, since writing it would change the file's
    // hash.
    EXPECT_TRUE(CatalogUpgrade::BringUpToDate(*db, {}, &message)) << qPrintable(message);
    // Closed before hashing, so that anything written on close would count too.
    db.reset();
    EXPECT_EQ(FileHash(catalog.path()), before);
    EXPECT_FALSE(QFile::exists(CatalogUpgrade::BackupPath(catalog.path(), 1)));
}

TEST(SchemaVersion, AFailedStepLeavesTheCatalogAsItWas)
{
    CTempCatalog catalog;
    MakeCatalogOfVersion(catalog, 1);
    const QByteArray before = FileHash(catalog.path());
    auto db = OpenPlain(catalog);
    ASSERT_TRUE(db);
    QString message;
    // The first step succeeds and the second fails. Both belong to one transaction, so the barcode
    // column must disappear again with the failure.
    EXPECT_FALSE(CatalogUpgrade::BringUpToDate(*db, {kAddBarcode, kBroken}, &message));
    // The message has to name the file, the step that failed and the table from SQLite's own
    // error.
    EXPECT_TRUE(message.contains(catalog.path())) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("a broken step"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("no_such_table"))) << qPrintable(message);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(RecordedVersion(*db), 1);
    EXPECT_FALSE(HasColumn(*db, QStringLiteral("music"), QStringLiteral("sample_barcode"))) << "the first step was rolled back";
    db.reset();
    EXPECT_EQ(FileHash(catalog.path()), before);
}

TEST(SchemaVersion, ANewerCatalogIsRefusedUntouched)
{
    CTempCatalog catalog;
    // One above the current version is the smallest number that must be refused.
    const int newer = SchemaVersion::Current() + 1;
    MakeCatalogOfVersion(catalog, newer);
    const QByteArray before = FileHash(catalog.path());

    std::unique_ptr<CDatabase> db;
    EXPECT_FALSE(CDatabaseEx::OpenDatabase(db, catalog.path(), catalog.password()));
    EXPECT_EQ(db, nullptr);
    // Exactly one message: the refusal is reported once, with nothing else beside it.
    ASSERT_EQ(catalog.sink().messages.size(), 1);
    const QString message = catalog.sink().messages.first();
    EXPECT_TRUE(message.startsWith(catalog.path() + QStringLiteral(" was made by a newer version of Calyx Music")))
        << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("catalog format %1").arg(newer))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("\r\nLine: "))) << "the open error format";
    EXPECT_EQ(FileHash(catalog.path()), before);
    // Tries each version a backup could be named after, from 0 up to the refused one, because a
    // refused catalog gets no copy at all.
    for (int version = 0; version <= newer; ++version)
        EXPECT_FALSE(QFile::exists(CatalogUpgrade::BackupPath(catalog.path(), version)));
}
