#pragma once

#include <QString>
#include <memory>

class CDatabase;
class ICatalogChooser;
class ICatalogKeyring;

// Opening a catalog with the key it needs: the default key of the setting, else the password
// kept in the keyring for the file, else, for an encrypted catalog, the password the user gives.
namespace CatalogUnlock {

inline constexpr int kPasswordTries = 3;

// The name of the file's entry in the keyring.
QString KeyringName(const QString &path);

// Opens path into db (null on failure, the reason shown, except when the user cancelled).
// keyring may be null: nothing is kept then.
bool OpenCatalog(std::unique_ptr<CDatabase> &db, const QString &path, const QString &defaultKey,
                 ICatalogKeyring *keyring, ICatalogChooser &chooser);

// Keeps the password for the catalog in the keyring, or tells the user why it could not.
void KeepPassword(ICatalogKeyring &keyring, const QString &path, const QString &password);

} // namespace CatalogUnlock
