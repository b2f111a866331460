// View > "CD-Rom Drives" in the running main window.
#include "gui_MainWindowFixture.h"
#include "gui_modal.h"

#include "cdlookup/CdDriveDlg.h"
#include "cdlookup/CdToc.h"
#include "frame/MainFrame.h"

#include <QAction>
#include <QMessageBox>
#include <gtest/gtest.h>

using namespace GuiTestSupport;

TEST(CdDrivesCommand, OffersTheDriveDialogOrSaysThereIsNoDrive)
{
    CMainWindowFixture fixture{{{QStringLiteral("Artist"), QStringLiteral("Title"), 2000, QStringLiteral("Pop")}}};
    fixture.Start();
    QAction *command = FindMenuAction(fixture.Frame(), {QStringLiteral("&View"), QStringLiteral("CD-Rom Drives")});
    ASSERT_NE(command, nullptr);
    ASSERT_TRUE(command->isEnabled());

    QString shown;
    HandleNextModal([&shown](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            shown = box->windowTitle() + QLatin1Char('|') + box->text();
        else
            shown = QString::fromLatin1(modal->metaObject()->className());
        modal->close();
    });
    command->trigger();
    // With drives or without (then it says so and offers disc images), the drive dialog.
    EXPECT_EQ(shown, QStringLiteral("CCdDriveDlg"));
}
