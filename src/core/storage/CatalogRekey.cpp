#include "storage/CatalogRekey.h"

#include "storage/CatalogFile.h"
#include "storage/CatalogUpgrade.h"
#include "storage/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// Opens the file with key and reads every page of it: a connection only when all of it decrypts
// and its structure is sound. unreadable tells a file that the key does not read from a failure
// that says nothing about the key (the file in use by another program, a read error).
std::unique_ptr<CDatabase> OpenWhole(const QString &path, const QString &key, QString *error,
                                     bool *unreadable = nullptr)
{
    bool notADatabase = false;
    std::unique_ptr<CDatabase> db = CDatabase::Open(path, key, false, error, &notADatabase);
    if (unreadable)
        *unreadable = notADatabase;
    if (!db)
        return {};
    CStatement check = db->Prepare(QStringLiteral("PRAGMA quick_check"));
    if (!check.Next() || check.ColumnText(0) != QLatin1String("ok")) {
        if (unreadable)
            *unreadable = !check.Failed() || db->IsDamaged();
        *error = check.Failed() || !check.IsValid() ? db->ErrorText() : check.ColumnText(0);
        return {};
    }
    return db;
}

// Changes whenever another connection commits to the file.
qint64 DataVersion(CDatabase &db)
{
    CStatement stmt = db.Prepare(QStringLiteral("PRAGMA data_version"));
    return stmt.Next() ? stmt.ColumnInt(0) : -1;
}

QString NotChanged(const QString &path, const QString &why)
{
    return QStringLiteral("The password of %1 could not be changed: %2. The catalog was not changed.").arg(path, why);
}

// An unencrypted catalog cannot be re-keyed in place: it is rewritten as an export keyed with
// the new key, which replaces it in one step.
bool ChangeByExport(std::unique_ptr<CDatabase> &db, const QString &newKey, QString *message,
                    const CatalogRekey::Progress &notify)
{
    const QString path = db->FileName();
    const QString oldKey = db->Password();
    notify(CatalogRekey::Stage::Rekeying);
    db.reset();
    QString error;
    if (!CatalogFile::ReplaceWithExport(path, oldKey, newKey, &error)) {
        *message = NotChanged(path, error);
        db = CDatabase::Open(path, oldKey, false, &error);
        return false;
    }
    notify(CatalogRekey::Stage::Verifying);
    db = OpenWhole(path, newKey, &error);
    if (!db)
        *message = QStringLiteral("%1 was given its new password but does not open with it: %2.").arg(path, error);
    return db != nullptr;
}

} // namespace

namespace CatalogRekey {

QString BackupPath(const QString &catalog)
{
    const QFileInfo info(catalog);
    return info.dir().filePath(QStringLiteral("%1.key-backup.%2")
                                   .arg(info.completeBaseName(),
                                        info.suffix().isEmpty() ? QStringLiteral("muf") : info.suffix()));
}

bool ChangeKey(std::unique_ptr<CDatabase> &db, const QString &newKey, QString *message, const Progress &progress)
{
    const Progress notify = progress ? progress : Progress([](Stage) {});
    const QString path = db->FileName();
    const QString oldKey = db->Password();
    if (const QString why = db->WhyReadOnly(); !why.isEmpty()) {
        *message = why;
        return false;
    }
    if (newKey == oldKey)
        return true;
    if (oldKey.isEmpty() || newKey.isEmpty())
        return ChangeByExport(db, newKey, message, notify);

    notify(Stage::KeepingCopy);
    const QString backup = BackupPath(path);
    QString error;
    const qint64 version = DataVersion(*db);
    if (!CatalogUpgrade::WriteBackup(path, backup, &error)) {
        *message = QStringLiteral("The password of %1 was not changed because its copy %2 could not be written: %3. "
                                  "The catalog was not changed.")
                       .arg(path, backup, error);
        return false;
    }
    if (DataVersion(*db) != version) {
        QFile::remove(backup);
        *message = NotChanged(path, QStringLiteral("another program changed it while its copy was made; try again"));
        return false;
    }
    notify(Stage::Rekeying);
    const QString rekeyError = db->Rekey(newKey) ? QString() : db->ErrorText();
    // The connection's keys are uncertain now; the file says which key it has.
    db.reset();
    notify(Stage::Verifying);
    bool newUnreadable = false;
    db = OpenWhole(path, newKey, &error, &newUnreadable);
    if (db) {
        QFile::remove(backup);
        return true;
    }
    const QString newKeyError = rekeyError.isEmpty() ? error : rekeyError;
    // The engine took the change back, or never made it.
    bool oldUnreadable = false;
    db = OpenWhole(path, oldKey, &error, &oldUnreadable);
    if (db) {
        QFile::remove(backup);
        *message = NotChanged(path, newKeyError);
        return false;
    }
    if (!newUnreadable || !oldUnreadable) {
        // Not known to be unreadable: the file stays as it is, and so does its copy.
        *message = QStringLiteral("%1 could not be checked after its password was changed (%2). Open it with the "
                                  "new password, else the old one; its copy from before the change is %3.")
                       .arg(path, newUnreadable ? error : newKeyError, backup);
        return false;
    }
    // Neither key reads all of it: the copy takes its place, with no journal left of the attempt.
    QFile::remove(path + QStringLiteral("-journal"));
    if (std::rename(QFile::encodeName(backup).constData(), QFile::encodeName(path).constData()) != 0) {
        *message = QStringLiteral("The password of %1 could not be changed (%2), and the catalog no longer opens. "
                                  "Its copy from before the change is %3.")
                       .arg(path, newKeyError, backup);
        return false;
    }
    db = CDatabase::Open(path, oldKey, false, &error);
    *message = QStringLiteral("The password of %1 could not be changed (%2). The catalog was put back from its copy "
                              "and keeps its old password.")
                   .arg(path, newKeyError);
    return false;
}

} // namespace CatalogRekey
