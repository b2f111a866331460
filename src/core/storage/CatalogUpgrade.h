#pragma once

#include "storage/SchemaVersion.h"

#include <QString>

class CDatabase;

// Bringing an open catalog to the program's format when it opens.
namespace CatalogUpgrade {

// Reads the catalog's version. A newer one than the steps know is refused; an older one is
// copied to BackupPath() and then upgraded in one transaction. False with the user's message
// in message when the catalog cannot be used; a failed upgrade leaves the file as it was.
bool BringUpToDate(CDatabase &db, const SchemaVersion::StepList &steps, QString *message);

// The copy kept beside a catalog before it is upgraded from version: "name.vN-backup.muf".
QString BackupPath(const QString &catalog, int version);

// Copies the catalog's bytes to backup, replacing an older backup only once the copy is complete
// and on disk; false with the reason in error.
bool WriteBackup(const QString &catalog, const QString &backup, QString *error);

} // namespace CatalogUpgrade
