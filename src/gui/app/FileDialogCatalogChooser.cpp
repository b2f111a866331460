/*
 * Answers the document's questions about catalogs by showing dialogs. Both path choices go through
 * Run and differ in mode and options, while both password questions are handed on unchanged to
 * PasswordQuestions.
 */
#include "FileDialogCatalogChooser.h"

#include "password/PasswordQuestions.h"
#include "support/FileOpenDialog.h"

namespace {

// Blocks until the dialog is closed. An empty result means it was not accepted, so callers have to
// test for that before using the path.
QString Run(bool openMode, int options, const QString &initialName, const QString &filter)
{
    CFileOpenDialog dialog(openMode, QStringLiteral("muf"), initialName, options, filter);
    return dialog.DoModal() ? dialog.GetPathName() : QString();
}

} // namespace

QString CFileDialogCatalogChooser::ChooseCatalogToOpen(const QString &initialName,
                                                       const QString &filter)
{
    // FileMustExist is what sets this apart from creating: a name that is not there yet cannot be
    // opened.
    return Run(true,
               CFileOpenDialog::HideReadOnly | CFileOpenDialog::OverwritePrompt
                   | CFileOpenDialog::PathMustExist | CFileOpenDialog::FileMustExist,
               initialName, filter);
}

QString CFileDialogCatalogChooser::ChooseCatalogToCreate(const QString &initialName,
                                                         const QString &filter)
{
    // FileMustExist is left out, since the name of a new catalog need not exist; its folder still
    // must.
    return Run(false,
               CFileOpenDialog::HideReadOnly | CFileOpenDialog::OverwritePrompt
                   | CFileOpenDialog::PathMustExist,
               initialName, filter);
}

ICatalogChooser::PasswordAnswer CFileDialogCatalogChooser::AskCatalogPassword(const QString &path, int triesLeft,
                                                                              bool wrongBefore, QString *password,
                                                                              bool *remember)
{
    return PasswordQuestions::AskCatalogPassword(path, triesLeft, wrongBefore, password, remember);
}

bool CFileDialogCatalogChooser::ChooseNewCatalogPassword(const QString &path, QString *password, bool *remember)
{
    return PasswordQuestions::ChooseNewCatalogPassword(path, password, remember);
}
