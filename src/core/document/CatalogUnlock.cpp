/*
 * Opens a catalog by trying keys in turn: the default key, the one kept in the keyring, then up to
 * kPasswordTries answers from the user. The next key is tried only while wrongKey says that the
 * key was the problem; another failure ends the search with its message. A password that opens the
 * file also decides what the keyring holds afterwards.
 */
#include "document/CatalogUnlock.h"

#include "document/CatalogChooser.h"
#include "document/CatalogKeyring.h"
#include "storage/DatabaseEx.h"
#include "support/MessageSink.h"

#include <QFileInfo>

namespace {

bool Refuse(const QString &message)
{
    CALYX_REPORT_DAO_ERROR(message);
    return false;
}

} // namespace

namespace CatalogUnlock {

QString KeyringName(const QString &path)
{
    // The absolute path makes a relative and a full spelling of the same file share one entry.
    return QFileInfo(path).absoluteFilePath();
}

void KeepPassword(ICatalogKeyring &keyring, const QString &path, const QString &password)
{
    QString error;
    if (!keyring.WritePassword(KeyringName(path), password, &error))
        MessageSink().ShowMessage(MessageKind::Warning,
                                  QStringLiteral("The password of %1 could not be kept in the keyring: %2. Calyx Music "
                                                 "will ask for it the next time.")
                                      .arg(path, error));
}

bool OpenCatalog(std::unique_ptr<CDatabase> &db, const QString &path, const QString &defaultKey,
                 ICatalogKeyring *keyring, ICatalogChooser &chooser)
{
    QString message;
    bool wrongKey = false;
    // The default key first: a catalog without a password of its own never wakes the keyring
    // (which may ask the user to unlock it).
    if (CDatabaseEx::TryOpenDatabase(db, path, defaultKey, &message, &wrongKey))
        return true;
    // A failure that is not about the key would come back with every password, so the user is not
    // asked for one.
    if (!wrongKey)
        return Refuse(message);
    const QString kept = keyring ? keyring->ReadPassword(KeyringName(path)) : QString();
    // A kept password equal to the default key has just failed and is not tried again.
    if (!kept.isEmpty() && kept != defaultKey) {
        if (CDatabaseEx::TryOpenDatabase(db, path, kept, &message, &wrongKey))
            return true;
        if (!wrongKey)
            return Refuse(message);
    }
    for (int triesLeft = kPasswordTries; triesLeft > 0; --triesLeft) {
        QString password;
        bool remember = false;
        // triesLeft runs 3, 2, 1, so wrongBefore is false in the first round, even when a kept
        // password has failed.
        switch (chooser.AskCatalogPassword(path, triesLeft, triesLeft < kPasswordTries, &password, &remember)) {
        case ICatalogChooser::PasswordAnswer::CannotAsk: return Refuse(message);
        // The user's own choice needs no message, unlike the other ways to fail.
        case ICatalogChooser::PasswordAnswer::Cancelled: return false;
        case ICatalogChooser::PasswordAnswer::Entered: break;
        }
        // Only a password that has opened the file is kept; without remember, an older entry is
        // removed instead.
        if (CDatabaseEx::TryOpenDatabase(db, path, password, &message, &wrongKey)) {
            if (keyring && remember)
                KeepPassword(*keyring, path, password);
            else if (keyring && !kept.isEmpty())
                keyring->RemovePassword(KeyringName(path)); // it no longer opens the file
            return true;
        }
        if (!wrongKey)
            return Refuse(message);
    }
    return Refuse(QStringLiteral("The password for %1 was wrong %2 times. The catalog was not opened.")
                      .arg(path)
                      .arg(kPasswordTries));
}

} // namespace CatalogUnlock
