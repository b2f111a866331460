#pragma once

#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>

namespace GuiTestSupport {

// Answers an open or save dialog with a full path as the user types it. (selectFile leaves the
// name box alone while it has the focus, so it is not used.)
inline void ChooseFile(QFileDialog *dialog, const QString &path)
{
    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(path);
    static_cast<QDialog *>(dialog)->accept();
}

} // namespace GuiTestSupport
