#pragma once

#include <QString>
#include <functional>
#include <memory>

class CDatabase;

// Changing the key of a catalog in place, so that a kill at any moment leaves a file that opens
// with the old or the new key with every row in it, or else the copy kept beside it.
namespace CatalogRekey {

enum class Stage { KeepingCopy, Rekeying, Verifying };
using Progress = std::function<void(Stage)>;

// The copy kept beside a catalog while its key changes: "name.key-backup.muf".
QString BackupPath(const QString &catalog);

// Gives the open catalog newKey (empty: unencrypted). An encrypted catalog is re-keyed in place
// after a copy is kept beside it; the copy is removed once the catalog reopens with newKey with
// every page readable. On success db is a new connection with newKey. False with the user's
// message: the catalog then opens with its old key and db is open with it, or, when the file
// could not be read back at all, db is null and the message says which key to try and where the
// copy is.
bool ChangeKey(std::unique_ptr<CDatabase> &db, const QString &newKey, QString *message,
               const Progress &progress = {});

} // namespace CatalogRekey
