// What the user sees of a catalog that cannot be used: at start-up the engine's message, then
// the open dialog, and after Cancel a window with empty panes (also for a named pipe, which
// would block an open); in the item dialog a save the catalog refuses is reported and the dialog
// keeps what was typed.
#include "TestSupport.h"
#include "ItemDialogFixture.h"
#include "gui_modal.h"

#include "app/FileDialogCatalogChooser.h"
#include "document/CollectionDoc.h"
#include "frame/MainFrame.h"
#include "support/MessageBoxSink.h"
#include "views/BottomView.h"
#include "views/ItemListCtrl.h"
#include "views/LeftView.h"
#include "views/TopView.h"
#include "gui_Keyboard.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>
#include <sys/stat.h>

using EditorTest::Child;

TEST(BadCatalogStartUp, ShowsTheMessageThenTheOpenDialogAndCancelLeavesEmptyPanes)
{
    QStandardPaths::setTestModeEnabled(true);
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("records.muf"));
    TestSupport::WriteFile(text, "Artist;Title\nABBA;Gold\n");
    // Opening a named pipe would wait for a writer for ever; the window must come all the same.
    const QString pipe = dir.filePath(QStringLiteral("pipe.muf"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct
    {
        QString broken;
        QString message;
    } cases[] = {
        {text, text + QStringLiteral(" is not a Calyx Music catalog: it is a text file.")},
        {pipe, pipe + QStringLiteral(" is not a Calyx Music catalog (a named pipe).")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.broken));
        CSettings settings(dir.filePath(QStringLiteral("Collection.ini")));
        settings.SetLastDatabase(c.broken);
        CMessageBoxSink sink;
        CScopedMessageSink installed(&sink);
        CFileDialogCatalogChooser chooser;

        QString message;
        QString proposed;
        bool dialogShown = false;
        HandleNextModal([&](QWidget *window) {
            auto *box = qobject_cast<QMessageBox *>(window);
            ASSERT_NE(box, nullptr) << window->metaObject()->className();
            message = box->text();
            // The open dialog follows once the message is closed.
            HandleNextModal([&](QWidget *next) {
                auto *files = qobject_cast<QFileDialog *>(next);
                ASSERT_NE(files, nullptr) << next->metaObject()->className();
                dialogShown = true;
                if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    proposed = name->text();
                TestSupport::PressKeyIn(files, Qt::Key_Escape);
            });
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        CCollectionDoc doc(settings, chooser);

        EXPECT_TRUE(message.startsWith(c.message)) << qPrintable(message);
        EXPECT_TRUE(message.contains(QStringLiteral("\r\nLine: ")));
        EXPECT_TRUE(dialogShown);
        EXPECT_EQ(proposed, QFileInfo(c.broken).fileName());
        EXPECT_EQ(doc.GetDatabase(), nullptr);

        CMainFrame frame(doc);
        frame.ShowWithPlacement();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        ASSERT_TRUE(QTest::qWaitFor([&frame] { return !frame.IsLoading(); }));
        EXPECT_EQ(frame.List().List().model()->rowCount(), 0);
        EXPECT_EQ(frame.Detail().CurrentItem(), -1);
        EXPECT_EQ(frame.DisplayedCountText(), QStringLiteral("Displayed Posts: 0"));
        CancelModalHandlers();
    }
}

TEST_F(MusicItemDialogTest, ASaveTheCatalogRefusesIsReportedAndTheDialogStaysOpen)
{
    CMessageBoxSink sink;
    CScopedMessageSink installed(&sink);
    // Another connection is writing to the catalog.
    QString error;
    std::unique_ptr<CDatabase> other = CDatabase::Open(m_db->FileName(), QString(), false, &error);
    ASSERT_TRUE(other && other->Execute(QStringLiteral("BEGIN IMMEDIATE"))) << qPrintable(error);

    auto dialog = Open(-1);
    TypeArtistAndTitle(*dialog, QStringLiteral("Amber Coast"), QStringLiteral("Tide"));
    QString message;
    EditorTest::AnswerNextMessage(&message);
    Click(*dialog, "saveAndClose");

    EXPECT_TRUE(message.contains(QStringLiteral("is in use by another program"))) << qPrintable(message);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), 0);
    EXPECT_EQ(Child<QComboBox>(Page(*dialog, "generalPage"), "artist")->currentText(), QStringLiteral("Amber Coast"));

    // Once the other program is done, the same click saves.
    other.reset();
    Click(*dialog, "saveAndClose");
    EXPECT_EQ(dialog->result(), int(QDialog::Accepted));
    EXPECT_EQ(ItemCount(), 1);
}
