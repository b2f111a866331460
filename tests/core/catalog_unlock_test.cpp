// A catalog with a password of its own: found in the keyring, else asked for (three tries);
// set, changed and given back to the default key through the document.
#include "CatalogRows.h"
#include "MemoryKeyring.h"
#include "TempCatalog.h"
#include "TestSupport.h"

#include "document/CatalogChooser.h"
#include "document/CollectionDoc.h"
#include "settings/Settings.h"
#include "storage/CatalogFile.h"
#include "storage/CatalogRekey.h"
#include "support/MessageSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace TestSupport;

namespace {

// Answers the password questions from a script: each answer a password, or nullopt to cancel.
class CPasswordChooser final : public ICatalogChooser
{
public:
    // Both file dialogs take their paths from this one list, in turn. Once it is empty they return
    // an empty path, which the tests use as Cancel.
    QStringList files;
    QList<std::optional<QString>> passwords;
    bool remember = false;
    struct Question
    {
        QString path;
        int triesLeft;
        bool wrongBefore;
    };
    // Holds the arguments of each password question, so that a test can follow the countdown:
    // three wrong passwords give 3, 2 and 1 tries left.
    QList<Question> asked;
    // The default is an empty password, which is still an answer; only nullopt makes
    // ChooseNewCatalogPassword return false, and then neither output is written.
    std::optional<QString> newPassword = QString(); // nullopt: the new catalog is cancelled

    QString ChooseCatalogToOpen(const QString &, const QString &) override { return NextFile(); }
    QString ChooseCatalogToCreate(const QString &, const QString &) override { return NextFile(); }
    PasswordAnswer AskCatalogPassword(const QString &path, int triesLeft, bool wrongBefore, QString *password,
                                      bool *rememberIt) override
    {
        // Recorded before the answer is looked up, so a cancelled question counts as well. The
        // cancel test relies on this for its count of one.
        asked.append({path, triesLeft, wrongBefore});
        // A script that has run out cancels, so a document that asks more often than expected is
        // not given a password by accident, and the extra question still shows in the list.
        const std::optional<QString> answer = passwords.isEmpty() ? std::nullopt : passwords.takeFirst();
        if (!answer)
            return PasswordAnswer::Cancelled;
        *password = *answer;
        *rememberIt = remember;
        return PasswordAnswer::Entered;
    }
    bool ChooseNewCatalogPassword(const QString &, QString *password, bool *rememberIt) override
    {
        if (!newPassword)
            return false;
        *password = *newPassword;
        *rememberIt = remember;
        return true;
    }

private:
    QString NextFile() { return files.isEmpty() ? QString() : files.takeFirst(); }
};

// Every test starts with a catalog under "own secret", which is not the default key, named in the
// settings as the last database. The document already opens that catalog while it is constructed,
// so chooser and keyring have to be scripted before MakeDoc is called.
class CatalogUnlockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QStandardPaths::setTestModeEnabled(true);
        settings = std::make_unique<CSettings>(IniPath());
        catalog = dir.filePath(QStringLiteral("own.muf"));
        ASSERT_TRUE(CatalogFile::CreateEmptyCatalog(catalog, QStringLiteral("own secret")));
        QString error;
        std::unique_ptr<CDatabase> db = CDatabase::Open(catalog, QStringLiteral("own secret"), false, &error);
        // The check of db comes first in the condition, so a failed open ends SetUp instead of
        // dereferencing a null pointer.
        ASSERT_TRUE(db && AddItems(*db, 25, 2));
        // Taken before any document has opened the file. The connection used here closes when
        // SetUp returns, so it does not compete with the document's own.
        rows = RowsDigest(*db);
        settings->SetLastDatabase(catalog);
    }

    QString IniPath() const { return dir.filePath(QStringLiteral("Collection.ini")); }
    // Calling this again after doc.reset() plays a restart of the program with the same settings
    // and keyring. The keyring is passed as a pointer; the fixture owns it and outlives the
    // documents, which are locals of the tests.
    std::unique_ptr<CCollectionDoc> MakeDoc()
    {
        return std::make_unique<CCollectionDoc>(*settings, chooser, QString(), &keyring);
    }
    QString Messages() const { return sink.messages.join(QLatin1Char('\n')); }

    QTemporaryDir dir;
    std::unique_ptr<CSettings> settings;
    QString catalog;
    QByteArray rows;
    CPasswordChooser chooser;
    CMemoryKeyring keyring;
    CRecordingSink sink;
    // Declared after sink, so it is destroyed while the sink still exists.
    CScopedMessageSink installed{&sink};
};

} // namespace

TEST_F(CatalogUnlockTest, AskedForTheOwnPasswordAndRememberedInTheKeyring)
{
    chooser.passwords << QStringLiteral("own secret");
    chooser.remember = true;
    auto doc = MakeDoc();
    ASSERT_TRUE(doc->GetDatabase()) << Messages().toStdString();
    EXPECT_EQ(RowsDigest(*doc->GetDatabase()), rows);
    ASSERT_EQ(chooser.asked.size(), 1);
    EXPECT_EQ(chooser.asked[0].path, catalog);
    EXPECT_EQ(chooser.asked[0].triesLeft, 3);
    EXPECT_FALSE(chooser.asked[0].wrongBefore);
    EXPECT_TRUE(doc->HasOwnPassword());
    // Keyring entries go by the path of the catalog, so several catalogs can each have a password
    // of their own.
    EXPECT_EQ(keyring.entries.value(catalog), QStringLiteral("own secret"));
    EXPECT_TRUE(sink.messages.isEmpty()) << Messages().toStdString();

    // The next start finds it in the keyring and asks nothing.
    doc.reset();
    // Leaves only the second document's questions to be counted. The script is used up too, so any
    // question now would be cancelled and no database would open.
    chooser.asked.clear();
    doc = MakeDoc();
    EXPECT_TRUE(doc->GetDatabase());
    EXPECT_TRUE(chooser.asked.isEmpty());
}

TEST_F(CatalogUnlockTest, ThreeWrongPasswordsOpenNothingAndSaySo)
{
    // Compared again after the document is gone: wrong passwords must not change a single byte of
    // the file.
    const QByteArray bytes = FileHash(catalog);
    chooser.passwords << QStringLiteral("one") << QStringLiteral("two") << QStringLiteral("three");
    auto doc = MakeDoc(); // at start-up a failed open offers the file dialog, answered with Cancel
    EXPECT_FALSE(doc->GetDatabase());
    ASSERT_EQ(chooser.asked.size(), 3);
    EXPECT_EQ(chooser.asked[1].triesLeft, 2);
    // wrongBefore is false for the first question and true from the second on, which lets a dialog
    // say that the last password was wrong.
    EXPECT_TRUE(chooser.asked[1].wrongBefore);
    EXPECT_EQ(chooser.asked[2].triesLeft, 1);
    EXPECT_TRUE(Messages().contains(QStringLiteral("The password for %1 was wrong 3 times").arg(catalog)))
        << Messages().toStdString();
    EXPECT_TRUE(keyring.entries.isEmpty());
    doc.reset();
    EXPECT_EQ(FileHash(catalog), bytes);
}

TEST_F(CatalogUnlockTest, CancelLeavesNoCatalogOpenAndSaysNothing)
{
    chooser.passwords << std::nullopt;
    auto doc = MakeDoc();
    EXPECT_FALSE(doc->GetDatabase());
    EXPECT_EQ(chooser.asked.size(), 1);
    // A cancel is the user's own choice and no error, so unlike three wrong passwords it must not
    // lead to a message.
    EXPECT_TRUE(sink.messages.isEmpty()) << Messages().toStdString();
}

TEST_F(CatalogUnlockTest, SecondTryAfterAWrongOneOpens)
{
    chooser.passwords << QStringLiteral("typo") << QStringLiteral("own secret");
    auto doc = MakeDoc();
    EXPECT_TRUE(doc->GetDatabase());
    EXPECT_EQ(chooser.asked.size(), 2);
    EXPECT_TRUE(sink.messages.isEmpty()) << Messages().toStdString();
    EXPECT_TRUE(keyring.entries.isEmpty()) << "not asked to remember";
}

TEST_F(CatalogUnlockTest, ACatalogWithTheDefaultKeyNeverReadsTheKeyring)
{
    const QString plain = dir.filePath(QStringLiteral("default.muf"));
    ASSERT_TRUE(CatalogFile::CreateEmptyCatalog(plain, settings->CatalogPassword()));
    settings->SetLastDatabase(plain);
    auto doc = MakeDoc();
    EXPECT_TRUE(doc->GetDatabase());
    EXPECT_FALSE(doc->HasOwnPassword());
    // The key from the settings is enough here. A count of 0 shows that the keyring was not even
    // consulted, which the absence of a question alone would not prove.
    EXPECT_EQ(keyring.reads, 0);
    EXPECT_TRUE(chooser.asked.isEmpty());
}

// The first bytes decide: a file of another kind is no catalog with another password.
TEST_F(CatalogUnlockTest, FilesOfOtherKindsAreNotAskedFor)
{
    const QString text = dir.filePath(QStringLiteral("notes.muf"));
    WriteFile(text, "just some notes\n");
    const QString plain = dir.filePath(QStringLiteral("plain.muf"));
    // An empty password makes an unencrypted catalog. Such a file starts with SQLite's fixed
    // header text, while an encrypted one starts with a random salt, so the two can be told apart
    // without a key.
    ASSERT_TRUE(CatalogFile::CreateEmptyCatalog(plain, QString()));
    for (const QString &path : {text, plain}) {
        settings->SetLastDatabase(path);
        // Without this the message about the first file could satisfy the check for the second.
        sink.messages.clear();
        auto doc = MakeDoc();
        EXPECT_FALSE(doc->GetDatabase());
        EXPECT_TRUE(chooser.asked.isEmpty()) << path.toStdString();
        EXPECT_TRUE(Messages().contains(QStringLiteral("not a Calyx Music catalog"))) << Messages().toStdString();
    }
}

TEST_F(CatalogUnlockTest, StaleKeyringEntryIsReplacedOrDropped)
{
    // The stored password fails first and the user is asked once. As remember is false the new
    // password is not stored, so the old entry has to disappear rather than be overwritten.
    keyring.entries.insert(catalog, QStringLiteral("the password before"));
    chooser.passwords << QStringLiteral("own secret");
    auto doc = MakeDoc();
    EXPECT_TRUE(doc->GetDatabase());
    EXPECT_EQ(chooser.asked.size(), 1);
    EXPECT_FALSE(keyring.entries.contains(catalog)) << "a password that no longer opens the file is dropped";
}

TEST_F(CatalogUnlockTest, WithoutAKeyringServiceItStillOpensAndAsksEachTime)
{
    // With remember set the document tries to store the password and cannot. That costs a message
    // but not the catalog, and since nothing was kept, the second start needs the password again;
    // hence the script holds it twice.
    keyring.noService = true;
    chooser.remember = true;
    chooser.passwords << QStringLiteral("own secret") << QStringLiteral("own secret");
    auto doc = MakeDoc();
    EXPECT_TRUE(doc->GetDatabase());
    EXPECT_TRUE(Messages().contains(QStringLiteral("could not be kept in the keyring"))) << Messages().toStdString();
    doc.reset();
    doc = MakeDoc();
    EXPECT_TRUE(doc->GetDatabase());
    EXPECT_EQ(chooser.asked.size(), 2);
}

TEST_F(CatalogUnlockTest, PasswordChangedRemovedAndNeverInTheSettings)
{
    chooser.passwords << QStringLiteral("own secret");
    auto doc = MakeDoc();
    ASSERT_TRUE(doc->GetDatabase());
    EXPECT_TRUE(doc->IsCatalogPassword(QStringLiteral("own secret")));
    // The beginning of the right password must not be accepted as the password.
    EXPECT_FALSE(doc->IsCatalogPassword(QStringLiteral("own")));

    ASSERT_TRUE(doc->ChangeCatalogPassword(QStringLiteral("brand new"), true)) << Messages().toStdString();
    EXPECT_EQ(keyring.entries.value(catalog), QStringLiteral("brand new"));
    EXPECT_EQ(RowsDigest(*doc->GetDatabase()), rows);
    // Comes after the digest comparison, because the added row changes the digest.
    EXPECT_TRUE(AddItems(*doc->GetDatabase(), 1, 0)) << "still open for writing";

    // An empty password gives the catalog back to the default key. The keyring entry goes as well,
    // even though the second argument is true as in the call before.
    ASSERT_TRUE(doc->ChangeCatalogPassword(QString(), true)) << Messages().toStdString();
    EXPECT_FALSE(doc->HasOwnPassword());
    EXPECT_FALSE(keyring.entries.contains(catalog));
    doc.reset(); // writes the settings
    QString error;
    // Opening the file directly shows that it really was encrypted again, and not just that the
    // document reports it so.
    EXPECT_TRUE(CDatabase::Open(catalog, CSettings::DefaultCatalogPassword(), false, &error));
    QFile ini(IniPath());
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QByteArray stored = ini.readAll();
    // Searches the raw bytes of the settings file, so a password would be found under whatever
    // name it had been stored.
    EXPECT_FALSE(stored.contains("own secret") || stored.contains("brand new")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("CatalogPassword")) << stored.toStdString();
}

TEST_F(CatalogUnlockTest, NewDatabaseWithItsOwnPassword)
{
    chooser.passwords << QStringLiteral("own secret");
    auto doc = MakeDoc();
    const QString created = dir.filePath(QStringLiteral("new.muf"));
    // Queued only now that the document exists, so no file dialog at start-up can take the path
    // meant for NewDatabase.
    chooser.files << created;
    chooser.newPassword = QStringLiteral("for the new one");
    chooser.remember = true;
    ASSERT_TRUE(doc->NewDatabase()) << Messages().toStdString();
    EXPECT_EQ(doc->GetDatabase()->FileName(), created);
    EXPECT_TRUE(doc->HasOwnPassword());
    EXPECT_EQ(keyring.entries.value(created), QStringLiteral("for the new one"));
    QString error;
    EXPECT_FALSE(CDatabase::Open(created, CSettings::DefaultCatalogPassword(), false, &error));

    // Not remembered, it still opens at once with the password just given.
    const QString unremembered = dir.filePath(QStringLiteral("unremembered.muf"));
    chooser.files << unremembered;
    chooser.remember = false;
    // Forgets the question from opening own.muf at the start, so the check below sees only what
    // NewDatabase causes. newPassword still holds the value from above and serves the second
    // catalog too.
    chooser.asked.clear();
    ASSERT_TRUE(doc->NewDatabase()) << Messages().toStdString();
    EXPECT_EQ(doc->GetDatabase()->FileName(), unremembered);
    EXPECT_TRUE(chooser.asked.isEmpty());
    EXPECT_FALSE(keyring.entries.contains(unremembered));

    // Cancelling the password question makes no catalog.
    const QString cancelled = dir.filePath(QStringLiteral("cancelled.muf"));
    chooser.files << cancelled;
    chooser.newPassword = std::nullopt;
    EXPECT_FALSE(doc->NewDatabase());
    // The file must not appear before the password question is answered, or a cancel would leave
    // an empty catalog behind.
    EXPECT_FALSE(QFileInfo::exists(cancelled));
    EXPECT_EQ(doc->GetDatabase()->FileName(), unremembered) << "the open catalog stays";
}
