/*
 * Exercises how the document finds, opens, creates and compacts its catalog and how it keeps its
 * settings. Dialogs are replaced by a chooser with prepared answers, and messages go to a
 * recording sink, so a test can tell whether the user would have been asked or told something. The
 * start order that emerges is: a catalog named on the command line, then the last one used, then a
 * demo, and the dialog when a remembered catalog cannot be opened. Several tests put the document
 * in an inner block, because they check the settings after it has been destroyed.
 */
#include "RecordingSink.h"

#include "document/CatalogChooser.h"
#include "document/CollectionDoc.h"
#include "settings/ProgramInfo.h"
#include "settings/Settings.h"
#include "storage/CatalogFile.h"
#include "storage/DatabaseEx.h"
#include "support/MessageSink.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Plays the user in the file dialogs. Both dialogs draw on the same queue of answers, so answers
// must be queued in the order the dialogs will appear.
class CScriptedChooser final : public ICatalogChooser
{
public:
    QStringList answers;
    // Gets one entry for each dialog, holding the name it suggested; empty means no dialog was
    // shown.
    QStringList proposed;
    QString ChooseCatalogToOpen(const QString &initialName, const QString &) override
    {
        return Next(initialName);
    }
    QString ChooseCatalogToCreate(const QString &initialName, const QString &) override
    {
        return Next(initialName);
    }

private:
    // With no answer left it returns an empty string, which stands for a cancelled dialog. A test
    // that queues nothing therefore cancels whatever comes up.
    QString Next(const QString &initialName)
    {
        proposed << initialName;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

// Runs in a temporary current folder with its own settings file and program folder.
class CollectionDocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before UserDemoPath() is used, so that standard folders already point to
        // Qt's test locations when the demo there is deleted. The deletion clears what an
        // interrupted run may have left.
        QStandardPaths::setTestModeEnabled(true);
        QFile::remove(UserDemoPath());
        m_oldCurrent = QDir::currentPath();
        m_oldProgramDir = qgetenv("CALYX_PROGRAM_DIR");
        // The document looks for demo.muf in the current folder, so each test gets an empty one of
        // its own.
        QDir::setCurrent(dir.path());
        settings = std::make_unique<CSettings>(dir.filePath(QStringLiteral("Collection.ini")));
    }
    void TearDown() override
    {
        // The temporary folder is deleted after this, when the members are destroyed, and some
        // platforms refuse to delete the current folder of a process.
        QDir::setCurrent(m_oldCurrent);
        qputenv("CALYX_PROGRAM_DIR", m_oldProgramDir);
        QFile::remove(UserDemoPath());
    }

    static QString UserDemoPath() { return CProgramInfo::GetUserDataDir() + QStringLiteral("demo.muf"); }
    QString Path(const char *name) const { return dir.filePath(QLatin1String(name)); }
    // Uses the password in the settings at the time of the call, so a test that changes the
    // password must do so first. A failed ASSERT leaves just this helper, and the test itself runs
    // on.
    void MakeCatalog(const QString &path)
    {
        ASSERT_TRUE(CatalogFile::CreateEmptyCatalog(path, settings->CatalogPassword()));
    }

    QTemporaryDir dir;
    std::unique_ptr<CSettings> settings;
    CScriptedChooser chooser;
    TestSupport::CRecordingSink sink;
    // Declared after sink, so it is destroyed first and the installed pointer stays valid for as
    // long as it is in use.
    CScopedMessageSink installed{&sink};

private:
    QString m_oldCurrent;
    QByteArray m_oldProgramDir;
};

TEST_F(CollectionDocTest, DemoCatalogInTheCurrentFolderOpensWithoutADialog)
{
    MakeCatalog(Path("demo.muf"));
    CCollectionDoc doc(*settings, chooser);
    ASSERT_NE(doc.GetDatabase(), nullptr);
    EXPECT_TRUE(chooser.proposed.isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_EQ(doc.GetOrderBy(), QStringLiteral("artist_name ASC, title ASC"));
    // The grouping is static, so it belongs to the class and not to one document.
    EXPECT_EQ(CCollectionDoc::GetTreeGrouping(), 2);
    EXPECT_EQ(doc.GetFolderKind(), -1);
}

TEST_F(CollectionDocTest, FirstStartWithoutALocalDemoOpensTheUsersCopyOfTheShippedDemo)
{
    QDir().mkpath(Path("program"));
    MakeCatalog(Path("program/demo.muf"));
    qputenv("CALYX_PROGRAM_DIR", Path("program").toUtf8());

    CCollectionDoc doc(*settings, chooser);

    ASSERT_NE(doc.GetDatabase(), nullptr);
    EXPECT_TRUE(chooser.proposed.isEmpty());
    // The catalog opened is the copy in the user's data folder, not the shipped file. Both sides
    // are made absolute so that the way a path is written does not matter.
    EXPECT_EQ(QFileInfo(doc.GetDatabase()->FileName()).absoluteFilePath(),
              QFileInfo(UserDemoPath()).absoluteFilePath());
    EXPECT_FALSE(QFileInfo::exists(Path("demo.muf")));
}

TEST_F(CollectionDocTest, AMovedCatalogShowsTheErrorAndOffersTheDialogWithItsName)
{
    // Neither the file nor its folder exists. The dialog is offered the bare file name, without
    // the folder that is gone.
    settings->SetLastDatabase(Path("moved/records.muf"));
    MakeCatalog(Path("other.muf"));
    chooser.answers << Path("other.muf");
    {
        CCollectionDoc doc(*settings, chooser);
        ASSERT_NE(doc.GetDatabase(), nullptr);
        EXPECT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(chooser.proposed, QStringList({QStringLiteral("records.muf")}));
    }
    EXPECT_EQ(settings->LastDatabase(), Path("other.muf"));
    // A failed attempt to open must not leave a new file at the old place.
    EXPECT_FALSE(QFileInfo::exists(Path("moved/records.muf")));
}

TEST_F(CollectionDocTest, CancellingTheStartDialogRunsWithoutACatalogAndKeepsTheLastOne)
{
    settings->SetLastDatabase(Path("gone.muf"));
    {
        CCollectionDoc doc(*settings, chooser);
        EXPECT_EQ(doc.GetDatabase(), nullptr);
        EXPECT_FALSE(doc.OpenCatalogDialog()); // cancelled again: nothing changes
    }
    // The remembered path survives, so a catalog that is missing for now is tried again at the
    // next start.
    EXPECT_EQ(settings->LastDatabase(), Path("gone.muf"));
}

TEST_F(CollectionDocTest, CatalogNamedOnTheCommandLineOpensInsteadOfTheLastOne)
{
    MakeCatalog(Path("last.muf"));
    MakeCatalog(Path("double-clicked.muf"));
    settings->SetLastDatabase(Path("last.muf"));
    {
        CCollectionDoc doc(*settings, chooser, Path("double-clicked.muf"));
        ASSERT_NE(doc.GetDatabase(), nullptr);
        EXPECT_EQ(doc.GetDatabase()->FileName(), Path("double-clicked.muf"));
        EXPECT_TRUE(chooser.proposed.isEmpty());
    }
    // The catalog named at start also becomes the last one used.
    EXPECT_EQ(settings->LastDatabase(), Path("double-clicked.muf"));
}

TEST_F(CollectionDocTest, UnopenableCommandLineCatalogIsReportedAndTheLastOneOpens)
{
    MakeCatalog(Path("last.muf"));
    settings->SetLastDatabase(Path("last.muf"));
    CCollectionDoc doc(*settings, chooser, Path("missing.muf"));
    ASSERT_NE(doc.GetDatabase(), nullptr);
    EXPECT_EQ(doc.GetDatabase()->FileName(), Path("last.muf"));
    EXPECT_EQ(sink.messages.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(Path("missing.muf")));
}

TEST_F(CollectionDocTest, CompactAsksForABackupFirstAndNoLeavesTheFileAsItWas)
{
    MakeCatalog(Path("demo.muf"));
    CCollectionDoc doc(*settings, chooser);
    ASSERT_NE(doc.GetDatabase(), nullptr);
    QFile file(Path("demo.muf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    // Closed because the same object is opened again below, and QFile::open() fails on a file that
    // is already open.
    file.close();

    EXPECT_FALSE(doc.CompactDatabase()); // the sink answers No
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages.first().contains(QStringLiteral("backed up your %1 file").arg(Path("demo.muf"))));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    // Declining must leave the catalog open as well as unchanged.
    EXPECT_NE(doc.GetDatabase(), nullptr);
}

TEST_F(CollectionDocTest, NewDatabaseIsKeyedWithTheCurrentPassword)
{
    // Set before MakeCatalog(), so that demo.muf gets this password too and the document can open
    // it at start.
    settings->Store().setValue(QStringLiteral("Settings/CatalogPassword"), QStringLiteral("Other"));
    MakeCatalog(Path("demo.muf"));
    QFile(Path("new.muf")).open(QIODevice::WriteOnly); // replaced after the overwrite prompt
    // The start uses up no answer, since demo.muf is in the current folder, so this one is left
    // for NewDatabase().
    chooser.answers << Path("new.muf");
    CCollectionDoc doc(*settings, chooser);

    ASSERT_TRUE(doc.NewDatabase()) << sink.messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QFileInfo(doc.GetDatabase()->FileName()).fileName(), QStringLiteral("new.muf"));
    std::unique_ptr<CDatabase> db;
    // The default password must fail; otherwise the success with the current one would not show
    // which of them the file was given.
    EXPECT_FALSE(CDatabaseEx::OpenDatabase(db, Path("new.muf"), CSettings::DefaultCatalogPassword()));
    EXPECT_TRUE(CDatabaseEx::OpenDatabase(db, Path("new.muf"), QStringLiteral("Other")));
}

TEST_F(CollectionDocTest, SettingsAreReadAtStartAndWrittenAtExit)
{
    MakeCatalog(Path("demo.muf"));
    settings->SetOrderBy(QStringLiteral("year DESC, title DESC"));
    settings->SetCurrentView(6);
    settings->SetColumnShow(QStringLiteral("Genre"), 1);
    {
        CCollectionDoc doc(*settings, chooser);
        EXPECT_EQ(doc.GetOrderBy(), QStringLiteral("year DESC, title DESC"));
        EXPECT_EQ(CCollectionDoc::GetTreeGrouping(), 6);
        const ColumnTable &columns = doc.GetColumnTable();
        // The setting goes by the column's name, Genre, while the table finds the same column by
        // its field, cat_name.
        EXPECT_EQ(columns.At(columns.IndexOfField(QStringLiteral("cat_name"))).shown, 1);
        doc.SetOrderBy(QStringLiteral("title ASC, year ASC"));
        CCollectionDoc::SetTreeGrouping(9);
    }
    EXPECT_EQ(settings->OrderBy(), QStringLiteral("title ASC, year ASC"));
    EXPECT_EQ(settings->CurrentView(), 9);
    // The fallback passed here is 0 and the test never set this column, so a 1 proves that the
    // document wrote it on exit.
    EXPECT_EQ(settings->ColumnShow(QStringLiteral("Artist"), 0), 1);
}

TEST_F(CollectionDocTest, AStoredOrderThatIsNotAnOrderFallsBackToTheDefault)
{
    MakeCatalog(Path("demo.muf"));
    // The text is not a list of fields with directions, so it must be dropped as a whole and not
    // used in part.
    settings->SetOrderBy(QStringLiteral("title; DELETE FROM music"));
    CCollectionDoc doc(*settings, chooser);
    EXPECT_EQ(doc.GetOrderBy(), QStringLiteral("artist_name ASC, title ASC"));
}

} // namespace
