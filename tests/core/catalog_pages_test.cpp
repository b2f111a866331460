/*
 * Builds two encrypted catalogs that hold the same single record, one in 4096-byte pages and one
 * in 1024-byte pages, and checks that both open, that the small-page one can be converted, and
 * that compacting through the document offers the conversion. SetUp writes the first catalog with
 * the normal storage code and exports it into the second over an attached connection. The tests
 * then work on these two paths and read the results back through Titles and PageSize. The sink
 * installed by the fixture answers the document's questions and keeps their texts for checking.
 */
#include "document/CatalogChooser.h"
#include "document/CollectionDoc.h"
#include "settings/Settings.h"
#include "storage/CatalogFile.h"
#include "storage/CatalogPages.h"
#include "storage/Database.h"
#include "storage/DatabaseEx.h"
#include "storage/MusicRecord.h"
#include "support/MessageSink.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QString kPassword = QStringLiteral("s3cret");

class CAnsweringSink final : public IMessageSink
{
public:
    QList<bool> answers; // one per question, in turn; yes when none is left
    QStringList messages;
    void ShowMessage(MessageKind, const QString &text) override { messages << text; }
    bool AskYesNo(const QString &text) override
    {
        messages << text;
        // With answers {true, false} the first question gets yes, the second no and a third yes.
        // The empty check has to come first, because takeFirst must not be called on an empty
        // list.
        return answers.isEmpty() || answers.takeFirst();
    }
};

class CNoChooser final : public ICatalogChooser
{
public:
    QString ChooseCatalogToOpen(const QString &, const QString &) override { return QString(); }
    QString ChooseCatalogToCreate(const QString &, const QString &) override { return QString(); }
};

qint64 PageSize(CDatabase &db)
{
    CStatement stmt = db.Prepare(QStringLiteral("PRAGMA page_size"));
    return stmt.Next() ? stmt.ColumnInt(0) : -1;
}

class CatalogPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // In test mode Qt hands out separate standard folders, so nothing looked up there touches
        // the user's own files.
        QStandardPaths::setTestModeEnabled(true);
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so the tests can count on
        // both catalogs being there.
        ASSERT_TRUE(CatalogFile::CreateEmptyCatalog(m_current, kPassword));
        QString error;
        // A connection that may create files, so that ATTACH can make the old catalog.
        std::unique_ptr<CDatabase> db = CDatabase::Open(m_current, kPassword, true, &error);
        ASSERT_NE(db, nullptr) << qPrintable(error);
        MusicItem item;
        item.artistName = QStringLiteral("Bj\u00f6rk");
        item.title = QStringLiteral("Post");
        // The first record of an empty catalog is expected to get id 1, the id that Titles loads.
        ASSERT_NE(CMusicRecord().SaveItem(db.get(), item, -1), -1);
        // A catalog as the program made them before: the same content in 1 KB pages.
        CStatement attach = db->Prepare(QStringLiteral("ATTACH DATABASE ? AS old KEY ?"));
        // Path and key are bound rather than pasted into the SQL, so a quote in either needs no
        // escaping.
        attach.BindText(1, m_old);
        attach.BindText(2, kPassword);
        ASSERT_TRUE(attach.Execute());
        attach = CStatement();
        // The page size has to be set before anything is written to the attached file; the export
        // below then creates it in 1024-byte pages.
        ASSERT_TRUE(db->Execute(QStringLiteral("PRAGMA old.cipher_page_size = 1024"))) << qPrintable(db->ErrorText());
        // sqlcipher_export copies the schema and the rows but not user_version, which is why the
        // version is carried over by hand afterwards.
        ASSERT_TRUE(db->Execute(QStringLiteral("SELECT sqlcipher_export('old')")));
        CStatement version = db->Prepare(QStringLiteral("PRAGMA user_version"));
        ASSERT_TRUE(version.Next());
        ASSERT_TRUE(db->Execute(QStringLiteral("PRAGMA old.user_version = %1").arg(version.ColumnInt(0))));
        // The stepped statement is dropped before the DETACH, which SQLite can refuse while a
        // statement is still in progress.
        version = CStatement();
        ASSERT_TRUE(db->Execute(QStringLiteral("DETACH DATABASE old")));
    }

    // Opens the file anew on each call. A failed open gives a marker text and a missing record an
    // empty one, so the two failures look different in the test output.
    QString Titles(const QString &path)
    {
        std::unique_ptr<CDatabase> db;
        if (!CDatabaseEx::OpenDatabase(db, path, kPassword))
            return QStringLiteral("(does not open)");
        MusicItem item;
        return CMusicRecord().LoadItem(db.get(), 1, item).Value() ? item.artistName + QLatin1Char('/') + item.title : QString();
    }

    QTemporaryDir m_dir;
    QString m_current = m_dir.filePath(QStringLiteral("current.muf"));
    QString m_old = m_dir.filePath(QStringLiteral("old.muf"));
    CAnsweringSink m_sink;
    // Declared after m_sink and so destroyed before it: the sink outlives its installation.
    CScopedMessageSink m_installed{&m_sink};
};

} // namespace

TEST_F(CatalogPagesTest, NewCatalogsUse4KbPagesAndOldOnesStillOpen)
{
    QString error;
    const struct { QString path; qint64 pageSize; bool old; } cases[] = {
        {m_current, 4096, false},
        {m_old, 1024, true},
    };
    for (const auto &c : cases) {
        std::unique_ptr<CDatabase> db = CDatabase::Open(c.path, kPassword, false, &error);
        ASSERT_NE(db, nullptr) << qPrintable(error);
        EXPECT_EQ(PageSize(*db), c.pageSize);
        EXPECT_EQ(CatalogPages::HasOldPages(*db, kPassword), c.old);
        EXPECT_EQ(Titles(c.path), QStringLiteral("Bj\u00f6rk/Post"));
    }
    // A wrong key is refused for either page size, as a file it cannot read.
    for (const QString &path : {m_current, m_old}) {
        // Starts as false for each path, so the result for the first file cannot pass for the
        // second.
        bool notADatabase = false;
        EXPECT_EQ(CDatabase::Open(path, QStringLiteral("wrong"), false, &error, &notADatabase), nullptr);
        EXPECT_TRUE(notADatabase) << qPrintable(error);
        EXPECT_TRUE(error.contains(QStringLiteral("file is encrypted or is not a database"))) << qPrintable(error);
    }
}

TEST_F(CatalogPagesTest, ConversionKeepsContentKeyAndVersion)
{
    // Uses a connection of its own that is closed on return, so none is left open when the
    // conversion starts. After a failed open the empty statement is not valid, and the result is
    // -1.
    auto version = [](const QString &path) {
        QString error;
        std::unique_ptr<CDatabase> db = CDatabase::Open(path, kPassword, false, &error);
        CStatement stmt = db ? db->Prepare(QStringLiteral("PRAGMA user_version")) : CStatement();
        return stmt.IsValid() && stmt.Next() ? stmt.ColumnInt(0) : -1;
    };
    const qint64 before = version(m_old);
    ASSERT_TRUE(CatalogPages::ConvertToCurrentPages(m_old, kPassword));
    QString error;
    std::unique_ptr<CDatabase> db = CDatabase::Open(m_old, kPassword, false, &error);
    ASSERT_NE(db, nullptr) << qPrintable(error);
    EXPECT_EQ(PageSize(*db), 4096);
    db.reset();
    EXPECT_EQ(version(m_old), before);
    EXPECT_EQ(Titles(m_old), QStringLiteral("Bj\u00f6rk/Post"));
    EXPECT_FALSE(QFile::exists(m_old + QStringLiteral(".converting")));

    // A catalog that cannot be read is left as it was.
    QFile::copy(m_current, m_dir.filePath(QStringLiteral("copy.muf")));
    EXPECT_FALSE(CatalogPages::ConvertToCurrentPages(m_dir.filePath(QStringLiteral("copy.muf")), QStringLiteral("wrong")));
    EXPECT_EQ(Titles(m_dir.filePath(QStringLiteral("copy.muf"))), QStringLiteral("Bj\u00f6rk/Post"));
}

TEST_F(CatalogPagesTest, CompactOffersToConvertAnOldCatalog)
{
    QTemporaryDir settingsDir;
    const QString ini = settingsDir.filePath(QStringLiteral("Collection.ini"));
    {
        // The catalog password is a setting the program only reads.
        QSettings written(ini, QSettings::IniFormat);
        written.setValue(QStringLiteral("Settings/LastDatabase"), m_old);
        written.setValue(QStringLiteral("Settings/CatalogPassword"), kPassword);
    }
    // The block above has ended by now, so QSettings has written its values to the file before
    // they are read here.
    CSettings settings(ini);
    CNoChooser chooser;

    // Yes to the backup question; then no, then yes to converting.
    for (const bool convert : {false, true}) {
        // Each pass opens the catalog named in the settings. The refusal in the first pass leaves
        // 1024-byte pages, which is what lets the second pass be offered the conversion again.
        CCollectionDoc doc(settings, chooser);
        ASSERT_NE(doc.GetDatabase(), nullptr);
        m_sink.answers = {true, convert};
        m_sink.messages.clear();
        EXPECT_TRUE(doc.CompactDatabase());
        ASSERT_NE(doc.GetDatabase(), nullptr);
        EXPECT_EQ(PageSize(*doc.GetDatabase()), convert ? 4096 : 1024);
        // The sink keeps questions and plain messages in one list, so the count covers both. The
        // offer to convert comes last, at index 2; a catalog already in 4096-byte pages ends with
        // two entries.
        ASSERT_EQ(m_sink.messages.size(), 3) << qPrintable(m_sink.messages.join(QLatin1Char('|')));
        EXPECT_TRUE(m_sink.messages.at(2).contains(QStringLiteral("convert")));
    }
    // Once converted, compacting asks nothing more than before.
    CCollectionDoc doc(settings, chooser);
    m_sink.answers = {true};
    m_sink.messages.clear();
    EXPECT_TRUE(doc.CompactDatabase());
    EXPECT_EQ(m_sink.messages.size(), 2);
    EXPECT_EQ(Titles(m_old), QStringLiteral("Bj\u00f6rk/Post"));
}
