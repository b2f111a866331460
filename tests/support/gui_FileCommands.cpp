/*
 * Runs menu commands by their path of texts and collects what the message box after a file dialog
 * says.
 */
#include "gui_FileCommands.h"

#include "gui_MainWindowFixture.h"

#include <QAction>
#include <QMessageBox>
#include <gtest/gtest.h>

namespace GuiTestSupport {

void TriggerMenuAction(QWidget &window, const QStringList &path)
{
    QAction *action = FindMenuAction(window, path);
    ASSERT_NE(action, nullptr) << path.join(QLatin1String(" > ")).toStdString();
    action->trigger();
}

QString MessageOnFile(QWidget &window, const QStringList &menuPath, const QString &path)
{
    QString told;
    // The handler fills a local variable by reference, so the box must have come and gone before
    // RunOnFile returns. With no box the text is empty.
    RunOnFile<QMessageBox>(window, menuPath, path, [&told](QMessageBox *box) {
        told = box->text();
        box->accept();
    });
    return told;
}

} // namespace GuiTestSupport
