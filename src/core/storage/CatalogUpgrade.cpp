#include "storage/CatalogUpgrade.h"

#include "storage/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace CatalogUpgrade {

// Copies the catalog's bytes to the backup, replacing an older backup only once the copy is
// complete and on disk.
bool WriteBackup(const QString &catalog, const QString &backup, QString *error)
{
    QFile source(catalog);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = source.errorString();
        return false;
    }
    QSaveFile target(backup);
    if (!target.open(QIODevice::WriteOnly)) {
        *error = target.errorString();
        return false;
    }
    QByteArray chunk;
    while (!(chunk = source.read(1 << 20)).isEmpty()) {
        if (target.write(chunk) != chunk.size()) {
            *error = target.errorString();
            target.cancelWriting();
            return false;
        }
    }
    if (source.error() != QFileDevice::NoError) {
        *error = source.errorString();
        target.cancelWriting();
        return false;
    }
    if (!target.commit()) {
        *error = target.errorString();
        return false;
    }
    return true;
}

QString BackupPath(const QString &catalog, int version)
{
    const QFileInfo info(catalog);
    return info.dir().filePath(QStringLiteral("%1.v%2-backup.%3")
                                   .arg(info.completeBaseName())
                                   .arg(version)
                                   .arg(info.suffix().isEmpty() ? QStringLiteral("muf") : info.suffix()));
}

bool BringUpToDate(CDatabase &db, const SchemaVersion::StepList &steps, QString *message)
{
    const QString file = db.FileName();
    QString error;
    const int recorded = SchemaVersion::Read(db, &error);
    if (recorded < 0) {
        *message = error;
        return false;
    }
    const int current = SchemaVersion::Current(steps);
    if (recorded > current) {
        *message = QStringLiteral("%1 was made by a newer version of Calyx Music (catalog format %2; this version "
                                  "reads formats up to %3). Open it with the newer version.")
                       .arg(file)
                       .arg(recorded)
                       .arg(current);
        return false;
    }
    // A file without a recorded version has the tables of the base version; it is written to
    // only once a step has something to change.
    const int version = std::max(recorded, SchemaVersion::kBaseVersion);
    if (version == current)
        return true;

    if (db.IsReadOnly()) {
        *message = QStringLiteral("%1 is read-only and in an older catalog format (%2; this version uses %3), so "
                                  "it cannot be brought up to date. Copy it to a folder you can write to and "
                                  "open the copy.")
                       .arg(file)
                       .arg(version)
                       .arg(current);
        return false;
    }
    // The transaction keeps every other writer out from the copy to the commit, so the backup
    // is exactly the catalog that the steps start from.
    CTransaction transaction(db);
    if (!transaction.IsActive()) {
        *message = QStringLiteral("%1 could not be brought up to date: %2").arg(file, db.ErrorText());
        return false;
    }
    const QString backup = BackupPath(file, version);
    if (!WriteBackup(file, backup, &error)) {
        *message = QStringLiteral("%1 was not brought up to date because its copy %2 could not be written: %3. "
                                  "The catalog was not changed.")
                       .arg(file, backup, error);
        return false;
    }
    if (!SchemaVersion::ApplySteps(db, version, steps, &error) || !transaction.Commit()) {
        if (error.isEmpty())
            error = db.ErrorText();
        *message = QStringLiteral("%1 could not be brought up to date: %2. The catalog was not changed.")
                       .arg(file, error);
        return false;
    }
    return true;
}

} // namespace CatalogUpgrade
