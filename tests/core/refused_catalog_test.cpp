// Files that are not catalogs, or not catalogs this program can read with its password: each is
// refused with its own message that names the file, and none of them is written to.
#include "TempCatalog.h"
#include "TestSupport.h"

#include "storage/CatalogFile.h"
#include "storage/CatalogUpgrade.h"
#include "storage/DatabaseEx.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <unistd.h>

using TestSupport::CTempCatalog;
using TestSupport::FileHash;
using TestSupport::WriteFile;

namespace {

// A database keyed with password on which sql has run.
void MakeDatabase(const QString &path, const QString &password, const QString &sql)
{
    // Passing true lets Open create the file, or open the one that MakeChangedCatalog has just
    // made. The connection closes when db goes out of scope, so the file is complete before the
    // test takes its hash. A failed ASSERT leaves only this helper, and the calling test goes on
    // with the failure recorded.
    QString error;
    std::unique_ptr<CDatabase> db = CDatabase::Open(path, password, true, &error);
    ASSERT_TRUE(db) << qPrintable(error);
    ASSERT_TRUE(db->Execute(sql)) << qPrintable(db->ErrorText());
}

// A catalog keyed with password that sql has changed.
void MakeChangedCatalog(const QString &path, const QString &password, const QString &sql)
{
    // Has to stop on failure: MakeDatabase would otherwise create a bare database under this name,
    // and the SQL would run on that.
    ASSERT_TRUE(CatalogFile::CreateEmptyCatalog(path, password));
    MakeDatabase(path, password, sql);
}

} // namespace

// Writes one file for each kind of refusal, then tries to open them one after another and checks
// the null result, the single message, the unchanged hash and that no extra file appeared beside
// it.
TEST(RefusedCatalog, EachKindOfFileGetsItsOwnMessageAndStaysUntouched)
{
    // The scratch catalog itself is not opened again. It lends its folder, its password and the
    // sink that collects messages, which go on working after Close.
    CTempCatalog scratch;
    scratch.Close();
    const QString key = scratch.password();
    const auto path = [&scratch](const char *name) { return scratch.filePath(QString::fromLatin1(name)); };

    WriteFile(path("text.muf"), QByteArrayLiteral("Artist;Title\nABBA;Gold\n"));
    WriteFile(path("empty.muf"), QByteArray());
    WriteFile(path("document.muf"), QByteArrayLiteral("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n"));
    // QByteArrayLiteral takes the length from the array, so the zero bytes stay in. A plain C
    // string would end at the first one and leave an empty file.
    WriteFile(path("jet.muf"), QByteArrayLiteral("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00\xB5n\x03b"));
    WriteFile(path("noise.muf"), QByteArray(4096, '\x9C'));
    ASSERT_TRUE(QDir().mkpath(path("folder.muf")));
    MakeDatabase(path("plain.muf"), QString(), QStringLiteral("CREATE TABLE music (x); CREATE TABLE tracks (y)"));
    ASSERT_TRUE(CatalogFile::CreateEmptyCatalog(path("other-key.muf"), QStringLiteral("another key")));
    // This file opens with the right key and has tables of the right names, so only its columns
    // can give it away.
    MakeDatabase(path("foreign.muf"), key, QStringLiteral("CREATE TABLE music (id INTEGER); CREATE TABLE tracks (id INTEGER)"));
    MakeChangedCatalog(path("no-lookup.muf"), key, QStringLiteral("DROP TABLE music_orchestras"));
    // The new music table does have music_id, which takes the check past the column that
    // foreign.muf fails on and on to number.
    MakeChangedCatalog(path("no-column.muf"), key,
                       QStringLiteral("DROP TABLE music; CREATE TABLE music (music_id INTEGER PRIMARY KEY, deleted BOOLEAN)"));
    WriteFile(path("unreadable.muf"), QByteArrayLiteral("SQLite format 3"));
    QFile::setPermissions(path("unreadable.muf"), QFileDevice::Permissions());

    const struct
    {
        const char *file;
        const char *message; // what follows the file's name, or with a leading '^' the whole start
    } cases[] = {
        {"missing.muf", "^The catalog %1 does not exist."},
        {"folder.muf", " is a folder, not a Calyx Music catalog."},
        {"unreadable.muf", "^The catalog %1 cannot be read: "},
        {"empty.muf", " is an empty file, not a Calyx Music catalog."},
        {"text.muf", " is not a Calyx Music catalog: it is a text file."},
        {"document.muf", " is not a Calyx Music catalog: it is a PDF document."},
        {"jet.muf", " is not a Calyx Music catalog: it is an Access (Jet) database."},
        {"plain.muf", " is an unencrypted SQLite database, not a Calyx Music catalog"},
        {"other-key.muf", " cannot be opened with the catalog password: it is a catalog with another password"},
        {"noise.muf", " cannot be opened with the catalog password"},
        {"foreign.muf", " is not a Calyx Music catalog: the table music has no column music_id."},
        {"no-lookup.muf", " is not a Calyx Music catalog: the table music_orchestras is missing."},
        {"no-column.muf", " is not a Calyx Music catalog: the table music has no column number."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        // Permission bits do not hold root back, so the refusal this row expects would not come.
        if (QLatin1String(c.file) == QLatin1String("unreadable.muf") && geteuid() == 0)
            continue; // root reads every file
        const QString file = path(c.file);
        const QByteArray before = FileHash(file);
        // Emptied in each round, so the count of 1 below covers this attempt alone.
        scratch.sink().messages.clear();
        std::unique_ptr<CDatabase> db;
        EXPECT_FALSE(CDatabaseEx::OpenDatabase(db, file, key));
        EXPECT_EQ(db, nullptr);
        ASSERT_EQ(scratch.sink().messages.size(), 1);
        const QString message = scratch.sink().messages.first();
        // With the caret, the rest is a whole sentence in which %1 becomes the path. Without it,
        // the path goes in front: text.muf gives its path followed by " is not a Calyx Music
        // catalog: it is a text file."
        const QString expected = c.message[0] == '^' ? QString::fromUtf8(c.message + 1).arg(file)
                                                     : file + QString::fromUtf8(c.message);
        // Only the start is compared, because the message goes on with system text and the line
        // entry. The noise.muf row is therefore also met by the longer text of other-key.muf.
        EXPECT_TRUE(message.startsWith(expected)) << qPrintable(message);
        EXPECT_TRUE(message.contains(QStringLiteral("\r\nLine: "))) << "the open error format";
        EXPECT_EQ(FileHash(file), before);
        // SQLite keeps its rollback journal under this name while it writes, so a file left here
        // would show that a write had begun.
        EXPECT_FALSE(QFile::exists(file + QStringLiteral("-journal")));
        // A catalog that records version 0 or 1 is backed up under version 1. No such copy may
        // exist here, as the refusal has to come before an upgrade starts.
        EXPECT_FALSE(QFile::exists(CatalogUpgrade::BackupPath(file, 1)));
    }
    QFile::setPermissions(path("unreadable.muf"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
