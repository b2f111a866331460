/*
 * Connects the password dialogs with the code that needs their answers. Two functions hand a
 * password and a remember choice back through pointers; the third runs the whole change on an open
 * document, from the read-only check through the dialog to a progress window fed by the document's
 * stage callback. The dialogs live on the stack, so their answers are read before the function
 * returns.
 */
#include "PasswordQuestions.h"

#include "CatalogPasswordDlg.h"
#include "ChangePasswordDlg.h"
#include "document/CollectionDoc.h"
#include "support/MessageSink.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

QString StageText(CatalogRekey::Stage stage)
{
    switch (stage) {
    case CatalogRekey::Stage::KeepingCopy: return QObject::tr("Keeping a copy of the catalog...");
    case CatalogRekey::Stage::Rekeying: return QObject::tr("Encrypting the catalog with the new password...");
    case CatalogRekey::Stage::Verifying: return QObject::tr("Checking the catalog...");
    }
    return QString();
}

} // namespace

namespace PasswordQuestions {

// The outputs are written only for Entered; after Cancelled they hold what the caller put there.
ICatalogChooser::PasswordAnswer AskCatalogPassword(const QString &path, int triesLeft, bool wrongBefore,
                                                   QString *password, bool *remember)
{
    CCatalogPasswordDlg dialog(path, triesLeft, wrongBefore, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return ICatalogChooser::PasswordAnswer::Cancelled;
    *password = dialog.Password();
    *remember = dialog.Remember();
    return ICatalogChooser::PasswordAnswer::Entered;
}

// True with an empty password means no password of its own, either because the question was
// answered with no or because the dialog was accepted empty. False means that the dialog was
// cancelled, so callers must not treat the two alike.
bool ChooseNewCatalogPassword(const QString &path, QString *password, bool *remember)
{
    password->clear();
    *remember = false;
    if (!MessageSink().AskYesNo(QObject::tr("Do you want to protect the new catalog \"%1\" with a password of its own?")
                                    .arg(QFileInfo(path).fileName())))
        return true;
    CChangePasswordDlg dialog(path, CChangePasswordDlg::NewCatalog, nullptr, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *password = dialog.NewPassword();
    *remember = dialog.Remember();
    return true;
}

bool ChangeCatalogPassword(CCollectionDoc &doc, QWidget *parent)
{
    const CDatabase *db = doc.GetDatabase();
    if (!db)
        return false;
    if (const QString why = db->WhyReadOnly(); !why.isEmpty()) {
        MessageSink().ShowMessage(MessageKind::Warning, why);
        return false;
    }
    // A copy, taken before the change, because the closing message needs the path when the
    // document may no longer have a catalog open.
    const QString path = db->FileName();
    const auto isCurrent = [&doc](const QString &password) { return doc.IsCatalogPassword(password); };
    // Only a catalog with its own password gets the callback, and with it the row for the current
    // password.
    CChangePasswordDlg dialog(path, CChangePasswordDlg::ChangeCatalog,
                              doc.HasOwnPassword() ? std::function<bool(const QString &)>(isCurrent) : nullptr, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    // The re-key blocks the window; each stage is shown before it starts.
    QProgressDialog progress(StageText(CatalogRekey::Stage::KeepingCopy), QString(), 0, 3, parent);
    progress.setWindowTitle(QObject::tr("Catalog Password"));
    // The re-key offers no way to stop it midway, so no button may suggest one.
    progress.setCancelButton(nullptr);
    // By default the window would wait some seconds before it appears.
    progress.setMinimumDuration(0);
    progress.setWindowModality(Qt::WindowModal);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Called from inside the blocking re-key, so events are processed by hand to get the new label
    // painted. User input is held back, or a click or key could start another command in the
    // middle of the change.
    const auto showStage = [&progress](CatalogRekey::Stage stage) {
        progress.setLabelText(StageText(stage));
        progress.setValue(int(stage));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const bool changed = doc.ChangeCatalogPassword(dialog.NewPassword(), dialog.Remember(), showStage);
    // Pairs with setOverrideCursor above; override cursors stack, so a return between the two
    // would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    progress.reset();
    if (changed)
        MessageSink().ShowMessage(MessageKind::Information,
                                  dialog.NewPassword().isEmpty()
                                      ? QObject::tr("%1 now opens with the default key, without a password of its own.")
                                            .arg(path)
                                      : QObject::tr("The password of %1 was changed.").arg(path));
    return changed;
}

} // namespace PasswordQuestions
