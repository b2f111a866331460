/*
 * Runs the storage layer against real catalog files in temporary folders: opening and creating
 * catalogs under a key, nested transactions, prepared statements, name ordering, compaction and
 * the text of error reports. Most tests build a CTempCatalog, work through its db() connection and
 * then check the returned value, the rows and what the catalog's sink recorded. The sink keeps
 * adding messages, so a test that counts them starts with a new catalog or clears the list first.
 * A test that handles the catalog file from outside closes the connection before and uses Reopen()
 * to show that the file still accepts its key.
 */
#include "TempCatalog.h"
#include "TestSupport.h"

#include "settings/ProgramInfo.h"
#include "settings/Settings.h"
#include "storage/CatalogFile.h"
#include "storage/Collation.h"
#include "storage/DatabaseEx.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>

using TestSupport::CTempCatalog;
using TestSupport::WriteFile;
using TestSupport::FileHash;

namespace {

// The 68 dashes stand between line breaks on both sides, so a rule of 67 or 69 fails. "Line: "
// must follow the rule directly, while "File: " may stand anywhere after a line break.
bool HasErrorFormat(const QString &message)
{
    return message.contains(QStringLiteral("\r\n\r\n") + QString(68, QLatin1Char('-')) + QStringLiteral("\r\nLine: "))
        && message.contains(QStringLiteral("\r\nFile: "));
}

} // namespace

TEST(OpenDatabase, FailsWithTheEngineMessageAndLeavesTheFileAlone)
{
    CTempCatalog catalog;
    ASSERT_TRUE(catalog.IsOpen());
    // The cases below hash this file and open it through a second connection, so the test's own
    // connection has to be gone first.
    catalog.Close();
    const QString textFile = catalog.filePath(QStringLiteral("notes.muf"));
    WriteFile(textFile, QByteArrayLiteral("These are not the tables you are looking for.\n"));
    const QString emptyFile = catalog.filePath(QStringLiteral("empty.muf"));
    WriteFile(emptyFile, QByteArray());
    const QString plainDb = catalog.filePath(QStringLiteral("plain.muf"));
    {
        // The inner scope ends db before the loop hashes plain.muf and opens it again.
        QString error;
        auto db = CDatabase::Open(plainDb, QString(), true, &error);
        // The database is valid and has no key. Opening it with an empty password can therefore
        // fail only because the catalog's own tables are not there, not because of the key.
        ASSERT_TRUE(db && db->Execute(QStringLiteral("CREATE TABLE other (x INTEGER)")));
    }

    const struct
    {
        const char *name;
        QString path;
        QString password;
    } cases[] = {
        {"wrong password", catalog.path(), QStringLiteral("not-the-key")},
        {"key omitted", catalog.path(), QString()},
        {"text file", textFile, catalog.password()},
        {"empty file", emptyFile, catalog.password()},
        {"database without the catalog tables", plainDb, QString()},
        {"missing file", catalog.filePath(QStringLiteral("missing.muf")), catalog.password()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // For the missing file this hash must come out empty, because the last check in the loop
        // takes an empty hash to mean that no file was there.
        const QByteArray before = FileHash(c.path);
        // Without this the reports of earlier cases would add up and the count of one would fail
        // from the second case on.
        catalog.sink().messages.clear();
        std::unique_ptr<CDatabase> db;
        EXPECT_FALSE(CDatabaseEx::OpenDatabase(db, c.path, c.password));
        // A failed open must leave the caller's pointer null, so no half-opened connection gets
        // out.
        EXPECT_EQ(db, nullptr);
        ASSERT_EQ(catalog.sink().messages.size(), 1);
        EXPECT_TRUE(HasErrorFormat(catalog.sink().messages.first())) << qPrintable(catalog.sink().messages.first());
        EXPECT_EQ(FileHash(c.path), before);
        // The empty file is named separately because it exists whatever its hash is. For the
        // missing path the expected value is false, which catches an open that creates the file as
        // a side effect.
        EXPECT_EQ(QFile::exists(c.path), !before.isEmpty() || c.path == emptyFile);
    }
    EXPECT_TRUE(catalog.Reopen()) << "the right key still opens it";
}

// A catalog made from the template must open with the password it was given and with no other. The
// first case keeps the template's key; the second changes it and puts a double quote in it, which
// would break a key pasted unescaped into quoted SQL.
TEST(CatalogFile, NewCatalogFromTheTemplateNeedsItsKey)
{
    const QString templatePath = theProgramInfo.GetProgramDir() + QStringLiteral("template.bin");
    ASSERT_TRUE(QFile::exists(templatePath)) << qPrintable(templatePath);
    CTempCatalog scratch;
    const struct
    {
        const char *name;
        QString password;
    } cases[] = {{"the template's key", CSettings::DefaultCatalogPassword()}, {"another key", QStringLiteral("s3cr\"et")}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = scratch.filePath(QStringLiteral("new.muf"));
        // The target exists beforehand, so creation has to replace it. In the second round this
        // also overwrites the catalog made in the first.
        WriteFile(target, QByteArrayLiteral("an old file to be replaced"));
        ASSERT_TRUE(CatalogFile::CreateFromTemplate(templatePath, CSettings::DefaultCatalogPassword(), target, c.password));
        std::unique_ptr<CDatabase> db;
        EXPECT_FALSE(CDatabaseEx::OpenDatabase(db, target, QString()));
        // One character added to the right key makes a near miss, which must fail just as the
        // empty key does.
        EXPECT_FALSE(CDatabaseEx::OpenDatabase(db, target, c.password + QLatin1Char('x')));
        ASSERT_TRUE(CDatabaseEx::OpenDatabase(db, target, c.password));
        // The insert shows that the new catalog is writable and has its music table, which a
        // successful open alone would not prove.
        EXPECT_TRUE(db->Execute(QStringLiteral("INSERT INTO music (title) VALUES ('x')")));
        EXPECT_FALSE(QFile::exists(target + QStringLiteral(".building")));
    }
}

// A CTransaction that leaves its scope without Commit() undoes its work, and an inner commit lasts
// only if the outer one commits too.
TEST(Transaction, RollsBackUnlessCommittedAndNests)
{
    CTempCatalog catalog;
    CDatabase &db = *catalog.db();
    // Returns -1 when the query gives no row, so a failed count cannot pass for an empty table.
    const auto count = [&db] {
        CStatement stmt = db.Prepare(QStringLiteral("SELECT COUNT(*) FROM persons"));
        return stmt.Next() ? stmt.ColumnInt(0) : -1;
    };
    const QString insert = QStringLiteral("INSERT INTO persons (person_name) VALUES ('p')");
    {
        CTransaction outer(db);
        ASSERT_TRUE(outer.IsActive());
        db.Execute(insert);
        {
            CTransaction inner(db);
            db.Execute(insert);
        } // inner rolled back
        {
            CTransaction inner(db);
            db.Execute(insert);
            EXPECT_TRUE(inner.Commit());
        }
        // Three inserts ran, one in outer and one in each inner block. The first inner block was
        // rolled back, so 1 + 0 + 1 = 2 rows are visible while outer is still open.
        EXPECT_EQ(count(), 2);
    } // outer rolled back: the committed inner part goes too
    EXPECT_EQ(count(), 0);
    {
        CTransaction outer(db);
        db.Execute(insert);
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(db.InTransaction());
}

// Two live statements with the same SQL text must each keep their own position in the result.
TEST(Statement, TheSameTextCanRunNestedAndIsReused)
{
    CTempCatalog catalog;
    CDatabase &db = *catalog.db();
    ASSERT_TRUE(db.Execute(QStringLiteral("INSERT INTO persons (person_name) VALUES ('a'), ('b')")));
    const QString sql = QStringLiteral("SELECT person_name FROM persons ORDER BY person_id");
    CStatement outer = db.Prepare(sql);
    ASSERT_TRUE(outer.Next());
    {
        // outer stands on "a" at this point. If inner shared its cursor, the read here would give
        // "b", or outer would not go on to "b" afterwards.
        CStatement inner = db.Prepare(sql);
        ASSERT_TRUE(inner.Next());
        EXPECT_EQ(inner.ColumnText(0), QStringLiteral("a"));
    }
    ASSERT_TRUE(outer.Next());
    EXPECT_EQ(outer.ColumnText(0), QStringLiteral("b"));
    EXPECT_FALSE(outer.Next());
    // Next() returns false both at the end of the rows and on an error; Failed() tells the two
    // apart.
    EXPECT_FALSE(outer.Failed());

    // Preparing bad SQL still returns a CStatement, so callers have to ask IsValid(). The reason
    // is kept on the connection, in ErrorText().
    CStatement bad = db.Prepare(QStringLiteral("SELECT nothing FROM nowhere"));
    EXPECT_FALSE(bad.IsValid());
    EXPECT_TRUE(db.ErrorText().contains(QStringLiteral("nowhere")));
}

// SQLite refuses new bindings on a statement that has been stepped and not reset, so Execute() has
// to leave it ready for the next round. Parameters count from 1 and columns from 0.
TEST(Statement, TakesNewBindingsAfterEachExecute)
{
    CTempCatalog catalog;
    CDatabase &db = *catalog.db();
    CStatement insert = db.Prepare(QStringLiteral("INSERT INTO persons (person_name) VALUES (?)"));
    for (const char *name : {"first", "second", "third"}) {
        ASSERT_TRUE(insert.BindText(1, QString::fromLatin1(name)));
        ASSERT_TRUE(insert.Execute());
    }
    CStatement names = db.Prepare(QStringLiteral("SELECT person_name FROM persons ORDER BY person_id"));
    QStringList stored;
    while (names.Next())
        stored << names.ColumnText(0);
    EXPECT_EQ(stored, (QStringList{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")}));
}

// Statements may live longer than their connection: they then report failure instead of rows, and
// can still be moved and destroyed.
TEST(Statement, OutlivingItsConnectionReadsNothingAndFreesItself)
{
    CTempCatalog catalog;
    ASSERT_TRUE(catalog.db()->Execute(QStringLiteral("INSERT INTO persons (person_name) VALUES ('a'), ('b')")));
    const QString sql = QStringLiteral("SELECT person_name FROM persons ORDER BY person_id");
    CStatement cached = catalog.db()->Prepare(sql);
    CStatement copy = catalog.db()->Prepare(sql); // the same text in use: a statement of its own
    // cached has read "a" and has "b" still to come, so the false from Next() after the close
    // comes from the lost connection and not from the end of the rows.
    ASSERT_TRUE(cached.Next());
    catalog.Close();

    EXPECT_FALSE(cached.Next());
    EXPECT_TRUE(cached.Failed());
    EXPECT_FALSE(cached.ErrorText().isEmpty());
    EXPECT_FALSE(copy.Next());
    CStatement moved = std::move(cached);
    EXPECT_FALSE(moved.Next());
    EXPECT_TRUE(catalog.Reopen());
    // The statements go out of scope after their connection without touching it (the sanitizers watch).
}

// Lengths are given in bytes, not letters: "björk" has five letters but 6 bytes, because ö takes
// two in UTF-8.
TEST(Collation, ComparesEveryLetterWithoutCase)
{
    const struct
    {
        const char *a;
        const char *b;
        int sign;
    } cases[] = {
        {"abba", "ABBA", 0},   {"Björk", "BJÖRK", 0}, {"ÆØÅ", "æøå", 0},     {"abc", "abd", -1},
        {"Zebra", "apple", 1}, {"ab", "abc", -1},     {"Émile", "émilf", -1}, {"", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const int result = Collation::CompareUtf8(c.a, int(qstrlen(c.a)), c.b, int(qstrlen(c.b)));
        // Only the sign of the result counts, so it is reduced to -1, 0 or 1 before comparing; a
        // result of 32 becomes 1.
        EXPECT_EQ((result > 0) - (result < 0), c.sign);
    }
    EXPECT_TRUE(Collation::ContainsUtf8("The BJÖRK years", 16, "björk", 6));
    EXPECT_TRUE(Collation::ContainsUtf8("Greatest Hits", 13, "HITS", 4));
    EXPECT_FALSE(Collation::ContainsUtf8("Greatest Hits", 13, "miss", 4));
}

TEST(Collation, LettersWithDiacriticsSortWithTheirBaseLetter)
{
    // Each list is in order; a name sorts after the plain spelling of its letters only where the
    // base letters are alike, and names that differ by more than case never compare equal.
    const QStringList orders[] = {
        {QStringLiteral("Arm"), QStringLiteral("ärzte"), QStringLiteral("Ärzte Band"), QStringLiteral("Asia")},
        {QStringLiteral("Eagles"), QStringLiteral("Élan"), QStringLiteral("elbow"), QStringLiteral("ÉLYSÉE"),
         QStringLiteral("Enya")},
        {QStringLiteral("Arzte"), QStringLiteral("Ärzte")},
        {QStringLiteral("Mot"), QStringLiteral("Mötley"), QStringLiteral("Motorhead"), QStringLiteral("Møtorway")},
        {QStringLiteral("Lodz"), QStringLiteral("Łódź Band"), QStringLiteral("Lola")},
        {QString::fromUtf8("A\xcc\x88rzte"), QStringLiteral("Asia")}, // A + combining diaeresis
        {QStringLiteral("Zappa"), QStringLiteral("Ω"), QStringLiteral("日本")},
    };
    for (const QStringList &order : orders) {
        // Checks each neighbouring pair in both directions, so four names give three pairs and six
        // comparisons. An empty or one-name list would check nothing.
        for (int i = 0; i + 1 < order.size(); ++i) {
            const QString pair = order.at(i) + QStringLiteral(" before ") + order.at(i + 1);
            EXPECT_LT(Collation::Compare(order.at(i), order.at(i + 1)), 0) << qPrintable(pair);
            EXPECT_GT(Collation::Compare(order.at(i + 1), order.at(i)), 0) << qPrintable(pair);
        }
    }
    QStringList names = {QStringLiteral("Asia"), QStringLiteral("Élan"), QStringLiteral("ärzte"), QStringLiteral("Arm"),
                         QStringLiteral("Eagles")};
    Collation::Sort(names);
    EXPECT_EQ(names, QStringList({QStringLiteral("Arm"), QStringLiteral("ärzte"), QStringLiteral("Asia"),
                                  QStringLiteral("Eagles"), QStringLiteral("Élan")}));
    EXPECT_EQ(Collation::Compare(QStringLiteral("ÄRZTE"), QStringLiteral("ärzte")), 0);
    EXPECT_EQ(Collation::Compare(QStringLiteral("Þór"), QStringLiteral("þÓR")), 0);
}

TEST(CompactCatalog, AsksNothingAndTellsTheSizeChange)
{
    CTempCatalog catalog;
    CDatabase *db = catalog.db();
    // If compaction asked for confirmation it would get a no, so its success below also shows that
    // it went ahead without an answer.
    catalog.sink().answer = false; // a question would be refused

    // Fill and empty a table so the file has free pages to give back.
    ASSERT_TRUE(db->Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                                           "INSERT INTO music (notes) SELECT hex(randomblob(200)) FROM n")));
    // Each of the 2000 rows held 400 hex characters, about 800,000 in all. Deleting rows does not
    // by itself shrink a SQLite file, so the size is taken after this.
    ASSERT_TRUE(db->Execute(QStringLiteral("DELETE FROM music")));
    const qint64 before = QFileInfo(db->FileName()).size();
    ASSERT_TRUE(CDatabaseEx::CompactCatalog(db));
    const qint64 after = QFileInfo(db->FileName()).size();
    // Has to hold before the message is compared, because the text gives before - after as a
    // positive number.
    ASSERT_LT(after, before);
    EXPECT_EQ(catalog.sink().messages.last(), QStringLiteral("The size decreased by %1 bytes.").arg(before - after));

    ASSERT_TRUE(CDatabaseEx::CompactCatalog(db)) << "a second compaction works on the same connection";
    EXPECT_EQ(catalog.sink().messages.last(), QStringLiteral("The size remained unchanged."));
    catalog.Close();
    EXPECT_TRUE(catalog.Reopen()) << "the compacted file keeps its key";
    EXPECT_TRUE(catalog.sink().questions.isEmpty()) << "asking first is the caller's business";
}

// The path is cut so that it starts at the source tree's own src folder, wherever the build was
// run. In the third case two folders are called src; cutting at the first would give
// "src/calyx/src/core/storage/Lookups.cpp".
TEST(ReportDaoError, TheFileLineNamesTheSourceWithinTheTree)
{
    const struct
    {
        const char *compiled;
        const char *shown;
    } cases[] = {
        {"/home/builder/work/calyx/src/core/storage/CatalogOpen.cpp", "src/core/storage/CatalogOpen.cpp"},
        {"../src/core/storage/DatabaseEx.cpp", "src/core/storage/DatabaseEx.cpp"},
        {"/home/me/src/calyx/src/core/storage/Lookups.cpp", "src/core/storage/Lookups.cpp"},
        {"src/cli/main.cpp", "src/cli/main.cpp"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.compiled);
        // endsWith also fixes the order: the line number, then the file, and nothing after it.
        EXPECT_TRUE(CDatabaseEx::FormatDaoError(QStringLiteral("m"), 7, c.compiled)
                        .endsWith(QStringLiteral("\r\nLine: 7\r\nFile: ") + QLatin1String(c.shown)));
    }
    // A real report, whichever way this build named its files.
    CTempCatalog catalog;
    std::unique_ptr<CDatabase> db;
    EXPECT_FALSE(CDatabaseEx::OpenDatabase(db, catalog.filePath(QStringLiteral("missing.muf")), catalog.password()));
    ASSERT_EQ(catalog.sink().messages.size(), 1);
    EXPECT_TRUE(catalog.sink().messages.first().endsWith(QStringLiteral("\r\nFile: src/core/storage/CatalogOpen.cpp")))
        << qPrintable(catalog.sink().messages.first());
}
