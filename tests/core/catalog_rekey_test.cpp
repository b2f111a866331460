/*
 * Checks changing the key of an open catalog: the rows survive, only the new key of the pair opens
 * the file afterwards, and a change that fails leaves the old key in place. The tests hand the
 * handle of a temporary catalog to ChangeKey and then look at the connection, the rows or the
 * file. Row digests compare contents across a change of encryption, where the bytes of the file
 * must differ. File hashes serve the cases in which nothing may have been written.
 */
#include "CatalogRows.h"
#include "LockHolder.h"
#include "TempCatalog.h"
#include "TestSupport.h"

#include "storage/CatalogRekey.h"
#include "storage/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace TestSupport;

namespace {

bool OpensWith(const QString &path, const QString &key)
{
    QString error;
    return CDatabase::Open(path, key, false, &error) != nullptr;
}

// An empty key stands for an unencrypted catalog. The texts are UTF-8, since one of the keys has
// letters outside ASCII.
struct KeyChange
{
    const char *oldKey;
    const char *newKey;
};

class CatalogRekeyTest : public ::testing::TestWithParam<KeyChange>
{
};

} // namespace

// Encrypted to encrypted is re-keyed in place; to or from an unencrypted file by an export.
TEST_P(CatalogRekeyTest, NewKeyOpensEveryRowOldKeyNoLonger)
{
    const QString oldKey = QString::fromUtf8(GetParam().oldKey);
    const QString newKey = QString::fromUtf8(GetParam().newKey);
    CTempCatalog catalog(oldKey);
    ASSERT_TRUE(catalog.IsOpen());
    ASSERT_TRUE(AddItems(*catalog.db(), 300, 4));
    const QByteArray before = RowsDigest(*catalog.db());
    // Two failed reads could give equal empty digests, so the first one must hold something before
    // it is compared.
    ASSERT_FALSE(before.isEmpty());

    QString message;
    ASSERT_TRUE(CatalogRekey::ChangeKey(catalog.handle(), newKey, &message)) << message.toStdString();

    // ChangeKey can put a new connection behind the handle, so db() is asked again instead of
    // keeping an earlier pointer.
    ASSERT_TRUE(catalog.db());
    EXPECT_EQ(catalog.db()->Password(), newKey);
    EXPECT_EQ(RowsDigest(*catalog.db()), before);
    EXPECT_TRUE(AddItems(*catalog.db(), 1, 1)) << "the new connection writes";
    catalog.Close();
    EXPECT_FALSE(OpensWith(catalog.path(), oldKey));
    EXPECT_TRUE(OpensWith(catalog.path(), newKey));
    EXPECT_FALSE(QFileInfo::exists(CatalogRekey::BackupPath(catalog.path()))) << "the kept copy is removed";
    // The full listing also catches leftovers under names this test does not know.
    EXPECT_EQ(QDir(QFileInfo(catalog.path()).path()).entryList(QDir::Files), QStringList{QStringLiteral("test.muf")});
}

// Three pairs go from encrypted to encrypted, one removes the encryption and one adds it. The key
// with both kinds of quotes would break any SQL that it was pasted into unescaped.
INSTANTIATE_TEST_SUITE_P(Keys, CatalogRekeyTest,
                         ::testing::Values(KeyChange{"Rorodo", "own secret"}, KeyChange{"own secret", "Rorodo"},
                                           KeyChange{"old", "ünïcödé \"quoted\" 'key'"},
                                           KeyChange{"own secret", ""}, KeyChange{"", "own secret"}));

TEST(CatalogRekey, BackupIsBesideTheCatalog)
{
    EXPECT_EQ(CatalogRekey::BackupPath(QStringLiteral("/music/My Records.muf")),
              QStringLiteral("/music/My Records.key-backup.muf"));
    EXPECT_EQ(CatalogRekey::BackupPath(QStringLiteral("/music/plain")), QStringLiteral("/music/plain.key-backup.muf"));
}

TEST(CatalogRekey, SameKeyChangesNothing)
{
    CTempCatalog catalog(QStringLiteral("same"));
    // The bytes are hashed rather than the rows, because writing the file again with the same key
    // would keep the rows and still change the bytes.
    const QByteArray bytes = FileHash(catalog.path());
    QString message;
    EXPECT_TRUE(CatalogRekey::ChangeKey(catalog.handle(), QStringLiteral("same"), &message));
    EXPECT_EQ(FileHash(catalog.path()), bytes);
}

// The copy must be written before the catalog is touched: without it nothing changes.
TEST(CatalogRekey, UnwritableCopyLeavesTheCatalogAsItWas)
{
    CTempCatalog catalog(QStringLiteral("old"));
    ASSERT_TRUE(AddItems(*catalog.db(), 20, 1));
    // A folder cannot be opened for writing as a file, so the copy fails even for a user whom file
    // permissions would not stop.
    ASSERT_TRUE(QDir().mkpath(CatalogRekey::BackupPath(catalog.path()))); // a folder in the copy's place
    const QByteArray bytes = FileHash(catalog.path());

    QString message;
    EXPECT_FALSE(CatalogRekey::ChangeKey(catalog.handle(), QStringLiteral("new"), &message));
    EXPECT_TRUE(message.contains(CatalogRekey::BackupPath(catalog.path()))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("not changed")));
    ASSERT_TRUE(catalog.db()) << "still open with its old key";
    EXPECT_EQ(catalog.db()->Password(), QStringLiteral("old"));
    catalog.Close();
    EXPECT_EQ(FileHash(catalog.path()), bytes);
}

// The engine gives up on a catalog that another program is writing, without saying so: the
// check by reopening finds the old key still in place.
TEST(CatalogRekey, CatalogInUseByAnotherWriterIsNotChanged)
{
    CTempCatalog catalog(QStringLiteral("old"));
    ASSERT_TRUE(AddItems(*catalog.db(), 20, 1));
    const QByteArray rows = RowsDigest(*catalog.db());
    QString message;
    {
        // BEGIN IMMEDIATE takes SQLite's write lock without writing anything. The holder has to
        // live until ChangeKey has returned, and its block ends before the rows are read again.
        TestSupport::CLockHolder other(catalog.path(), QStringLiteral("old"), "BEGIN IMMEDIATE", 8000);
        ASSERT_TRUE(other.Locked());
        EXPECT_FALSE(CatalogRekey::ChangeKey(catalog.handle(), QStringLiteral("new"), &message));
    }
    EXPECT_TRUE(message.contains(QStringLiteral("The catalog was not changed."))) << message.toStdString();
    ASSERT_TRUE(catalog.db());
    EXPECT_EQ(catalog.db()->Password(), QStringLiteral("old"));
    EXPECT_EQ(RowsDigest(*catalog.db()), rows);
    EXPECT_FALSE(QFileInfo::exists(CatalogRekey::BackupPath(catalog.path())));
}
