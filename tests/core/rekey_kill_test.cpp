// Kills calyx-music-cli at several moments of a re-key of a 20,000-post catalog. Whatever the
// moment, the catalog opens whole with the old or the new password, or its kept copy does.
#include "CatalogRows.h"
#include "TestSupport.h"

#include "storage/CatalogFile.h"
#include "storage/CatalogRekey.h"
#include "storage/Database.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <cctype>
#include <gtest/gtest.h>
#include <iostream>
#include <memory>

using namespace TestSupport;

namespace {

const QString kOldKey = QStringLiteral("the old password");
const QString kNewKey = QStringLiteral("the new password");
constexpr int kPosts = 20000;

// The stage line the command prints on stderr, and how long after it the kill comes.
struct KillMoment
{
    const char *stage; // empty: as soon as the process runs
    int delayMs;
};

const KillMoment kMoments[] = {
    {"", 0},           {"Keeping a copy", 0}, {"Keeping a copy", 3}, {"Re-keying", 0},  {"Re-keying", 5},
    {"Re-keying", 15}, {"Re-keying", 30},     {"Re-keying", 60},     {"Re-keying", 100}, {"Checking", 0},
    {"Checking", 10},  {"Checking", 40},
};

// The rows of the whole file read with key; empty when it does not open or a page does not read.
QByteArray WholeRows(const QString &path, const QString &key)
{
    QString error;
    std::unique_ptr<CDatabase> db = CDatabase::Open(path, key, false, &error);
    if (!db)
        return {};
    CStatement check = db->Prepare(QStringLiteral("PRAGMA quick_check"));
    if (!check.Next() || check.ColumnText(0) != QLatin1String("ok"))
        return {};
    return RowsDigest(*db);
}

class RekeyKillTest : public ::testing::TestWithParam<KillMoment>
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = new QTemporaryDir;
        const QString path = s_dir->filePath(QStringLiteral("posts.muf"));
        ASSERT_TRUE(CatalogFile::CreateEmptyCatalog(path, kOldKey));
        {
            QString error;
            std::unique_ptr<CDatabase> db = CDatabase::Open(path, kOldKey, false, &error);
            ASSERT_TRUE(db) << error.toStdString();
            ASSERT_TRUE(AddItems(*db, kPosts, 3));
            s_rows = new QByteArray(RowsDigest(*db));
        }
        WriteFile(s_dir->filePath(QStringLiteral("old")), kOldKey.toUtf8() + '\n');
        WriteFile(s_dir->filePath(QStringLiteral("new")), kNewKey.toUtf8() + '\n');
    }
    static void TearDownTestSuite()
    {
        delete s_rows;
        delete s_dir;
    }

    // Runs passwd on the catalog from the key in keyFile to the one in newKeyFile; kills it at
    // the moment given (none: lets it finish). True when it finished by itself.
    static bool RunPasswd(const QString &catalog, const QString &keyFile, const QString &newKeyFile,
                          const KillMoment *moment)
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), s_dir->filePath(QStringLiteral("config")));
        env.remove(QStringLiteral("CALYX_MUSIC_PASSWORD"));
        process.setProcessEnvironment(env);
        process.start(qEnvironmentVariable("CALYX_PROGRAM_DIR") + QStringLiteral("/calyx-music-cli"),
                      {QStringLiteral("--password-file"), keyFile, QStringLiteral("passwd"), catalog,
                       QStringLiteral("--new-password-file"), newKeyFile});
        EXPECT_TRUE(process.waitForStarted(30000));
        if (moment) {
            const QByteArray stage(moment->stage);
            QByteArray said;
            const QDeadlineTimer cap(60000);
            while (!stage.isEmpty() && !said.contains(stage) && process.state() == QProcess::Running
                   && !cap.hasExpired()) {
                process.waitForReadyRead(50);
                said += process.readAllStandardError();
            }
            QThread::msleep(moment->delayMs); // the moment itself, not a wait for something
            process.kill();
        }
        process.waitForFinished(60000);
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    static QTemporaryDir *s_dir;
    static QByteArray *s_rows;
};

QTemporaryDir *RekeyKillTest::s_dir = nullptr;
QByteArray *RekeyKillTest::s_rows = nullptr;

} // namespace

TEST_P(RekeyKillTest, CatalogOpensWholeWithOneOfTheKeysOrItsCopyDoes)
{
    ASSERT_FALSE(s_rows->isEmpty());
    const KillMoment moment = GetParam();
    const QString catalog = s_dir->filePath(QStringLiteral("killed.muf"));
    const QString backup = CatalogRekey::BackupPath(catalog);
    for (const QString &leftover : {catalog, catalog + QStringLiteral("-journal"), backup})
        QFile::remove(leftover);
    ASSERT_TRUE(QFile::copy(s_dir->filePath(QStringLiteral("posts.muf")), catalog));

    const bool finished = RunPasswd(catalog, s_dir->filePath(QStringLiteral("old")),
                                    s_dir->filePath(QStringLiteral("new")), &moment);
    const bool journal = QFileInfo::exists(catalog + QStringLiteral("-journal"));
    const bool copyKept = QFileInfo::exists(backup);

    // The new key first: a journal left by the kill is rolled back by whoever opens the file.
    QString outcome;
    QString keyFile;
    if (WholeRows(catalog, kNewKey) == *s_rows) {
        outcome = QStringLiteral("opens with the new password");
        keyFile = QStringLiteral("new");
    } else if (WholeRows(catalog, kOldKey) == *s_rows) {
        outcome = QStringLiteral("opens with the old password");
        keyFile = QStringLiteral("old");
    } else if (copyKept && WholeRows(backup, kOldKey) == *s_rows) {
        outcome = QStringLiteral("its kept copy opens with the old password");
    }
    std::cout << "kill " << (*moment.stage ? moment.stage : "at the start") << " +" << moment.delayMs
              << " ms: " << (finished ? "finished first; " : "") << (journal ? "journal left; " : "")
              << (copyKept ? "copy kept; " : "") << (outcome.isEmpty() ? "LOST" : outcome.toStdString())
              << std::endl;
    ASSERT_FALSE(outcome.isEmpty());
    if (keyFile.isEmpty())
        return;
    // The catalog goes on: the next re-key, whatever the last one left, completes.
    const bool isNew = keyFile == QLatin1String("new");
    EXPECT_TRUE(RunPasswd(catalog, s_dir->filePath(keyFile), s_dir->filePath(isNew ? QStringLiteral("old") : QStringLiteral("new")),
                          nullptr));
    EXPECT_EQ(WholeRows(catalog, isNew ? kOldKey : kNewKey), *s_rows);
    EXPECT_FALSE(QFileInfo::exists(backup));
}

INSTANTIATE_TEST_SUITE_P(Moments, RekeyKillTest, ::testing::ValuesIn(kMoments),
                         [](const ::testing::TestParamInfo<KillMoment> &moment) {
                             std::string name = *moment.param.stage ? moment.param.stage : "Start";
                             for (char &c : name)
                                 c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name + "_" + std::to_string(moment.param.delayMs) + "ms";
                         });
