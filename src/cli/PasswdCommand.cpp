// "passwd FILE [--new-password-file F]": gives a catalog a new password (empty: back to the
// default key of the setting). The current password comes from the usual key options.
#include "CliCommand.h"
#include "KeyOptions.h"

#include "settings/Settings.h"
#include "storage/CatalogRekey.h"
#include "storage/DatabaseEx.h"

#include <cstdio>

namespace {

void ShowStage(CatalogRekey::Stage stage, const QString &path)
{
    // The last branch takes whatever stage is neither KeepingCopy nor Rekeying, so a stage added
    // to the enum would be announced as "Checking" until it gets its own text.
    const QString text = stage == CatalogRekey::Stage::KeepingCopy
        ? QStringLiteral("Keeping a copy as %1").arg(CatalogRekey::BackupPath(path))
        : stage == CatalogRekey::Stage::Rekeying ? QStringLiteral("Re-keying %1").arg(path)
                                                 : QStringLiteral("Checking %1").arg(path);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// The new password from its file, or typed twice on the terminal.
bool TakeNewPassword(const QString &file, QString *password, QString *error)
{
    // A password from a file is read once and not repeated, since there is no blind typing to
    // guard against.
    if (!file.isEmpty())
        return KeyOptions::ReadFirstLine(file, password, error);
    QString repeated;
    if (!KeyOptions::AskOnTerminal(QStringLiteral("New password (empty: the default key): "), password, error)
        || !KeyOptions::AskOnTerminal(QStringLiteral("Repeat the new password: "), &repeated, error))
        return false;
    if (*password != repeated) {
        *error = QStringLiteral("The two new passwords differ. Nothing was changed.");
        return false;
    }
    return true;
}

int Passwd(const CliCommand &self, CliContext &context)
{
    QString newPasswordFile;
    // Takes the option out of context.args itself, so the size check and args.at(0) below see just
    // FILE.
    if (!CliTakeOption(context.args, QStringLiteral("--new-password-file"), newPasswordFile)
        || context.args.size() != 1)
        return CliUsageError(self);
    // Checked before the catalog is opened, so a script without the option gets this message
    // instead of failing at the prompt.
    if (newPasswordFile.isEmpty() && !KeyOptions::CanAsk())
        return CliBadInput(QStringLiteral("Off a terminal, passwd takes the new password from --new-password-file F."));
    std::unique_ptr<CDatabase> db;
    // Opening with the current key comes first: the new password is not asked for until the
    // catalog has opened.
    if (!CDatabaseEx::OpenDatabase(db, context.args.at(0), context.password))
        return CLI_FAILED;
    QString password;
    QString error;
    if (!TakeNewPassword(newPasswordFile, &password, &error))
        return CliFail(error);
    // An empty first line in the password file has the same effect as an empty answer on the
    // terminal: the key from the settings is used.
    const QString newKey = password.isEmpty() ? CSettings().CatalogPassword() : password;
    const QString file = db->FileName();
    // The callback holds its own copy of the file name, so the progress lines do not depend on db,
    // which ChangeKey is given to work on.
    const auto progress = [file](CatalogRekey::Stage stage) { ShowStage(stage, file); };
    if (!CatalogRekey::ChangeKey(db, newKey, &error, progress))
        return CliFail(error);
    return CLI_OK;
}

} // namespace

void RegisterPasswdCommand(CliCommandTable &table)
{
    RegisterCommand(table, QStringLiteral("passwd"), QStringLiteral("passwd FILE [--new-password-file F]"), &Passwd);
}
