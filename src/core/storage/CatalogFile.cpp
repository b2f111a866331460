#include "storage/CatalogFile.h"

#include "storage/Database.h"
#include "storage/DatabaseEx.h"
#include "storage/Schema.h"
#include "storage/SchemaVersion.h"
#include "support/FileReplace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

// A name beside the target for the file being built, so the target is replaced only when the
// new file is complete.
QString BuildingName(const QString &target)
{
    return target + QStringLiteral(".building");
}

// What a build that was cut short (a kill, a crash) left: the file and the engine's journal.
void RemoveBuilding(const QString &building)
{
    QFile::remove(building + QStringLiteral("-journal"));
    QFile::remove(building);
}

bool Fail(const QString &message)
{
    CALYX_REPORT_DAO_ERROR(message);
    return false;
}

// The old file stays until the new one takes its place in one step.
bool ReplaceWith(const QString &building, const QString &target)
{
    QString error;
    return FileReplace::MoveOver(building, target, &error) || Fail(QStringLiteral("Cannot write %1: %2").arg(target, error));
}

} // namespace

namespace CatalogFile {

bool CreateEmptyCatalog(const QString &path, const QString &password)
{
    const QString building = BuildingName(path);
    RemoveBuilding(building);
    {
        QString error;
        std::unique_ptr<CDatabase> db = CDatabase::Open(building, password, true, &error);
        if (!db)
            return Fail(error);
        // The base tables, then every format step: a new catalog carries the current version.
        if (!db->Execute(QString::fromUtf8(kCatalogSchemaSql))
            || !SchemaVersion::ApplySteps(*db, SchemaVersion::kBaseVersion, SchemaVersion::Steps(), &error)) {
            const QString message = error.isEmpty() ? db->ErrorText() : error;
            db.reset();
            RemoveBuilding(building);
            return Fail(message);
        }
    }
    return ReplaceWith(building, path);
}

bool CreateFromTemplate(const QString &templatePath, const QString &templatePassword, const QString &target,
                        const QString &password)
{
    const QString building = BuildingName(target);
    RemoveBuilding(building);
    if (password == templatePassword) {
        if (!QFile::copy(templatePath, building))
            return Fail(QStringLiteral("Cannot copy %1 to %2").arg(templatePath, target));
        // The copy keeps the template's read-only flag when installed; the catalog must be writable.
        QFile::setPermissions(building, QFile::permissions(building) | QFileDevice::WriteOwner);
        return ReplaceWith(building, target);
    }
    // A different key: export the template's content into a new file keyed with the password.
    QString message;
    if (!ExportKeyed(templatePath, templatePassword, building, password, &message)) {
        RemoveBuilding(building);
        return Fail(message);
    }
    return ReplaceWith(building, target);
}

bool ExportKeyed(const QString &sourcePath, const QString &sourcePassword, const QString &target,
                 const QString &password, QString *message)
{
    // The source connection may create files, so that ATTACH can create the target.
    if (!QFileInfo(sourcePath).isFile()) {
        *message = QStringLiteral("unable to open database file: %1").arg(sourcePath);
        return false;
    }
    std::unique_ptr<CDatabase> source = CDatabase::Open(sourcePath, sourcePassword, true, message);
    if (!source)
        return false;
    CStatement attach = source->Prepare(QStringLiteral("ATTACH DATABASE ? AS calyx_target KEY ?"));
    attach.BindText(1, target);
    attach.BindText(2, password);
    bool ok = attach.Execute();
    attach = CStatement();
    ok = ok && source->Execute(QStringLiteral("PRAGMA calyx_target.cipher_page_size = %1").arg(CDatabase::kCipherPageSize));
    ok = ok && source->Execute(QStringLiteral("SELECT sqlcipher_export('calyx_target')"));
    // The export copies tables and rows, not the header's format version.
    QString error;
    const int version = ok ? SchemaVersion::Read(*source, &error) : -1;
    ok = ok && version >= 0
        && source->Execute(QStringLiteral("PRAGMA calyx_target.user_version = %1").arg(version));
    if (!ok)
        *message = error.isEmpty() ? source->ErrorText() : error;
    source->Execute(QStringLiteral("DETACH DATABASE calyx_target"));
    return ok;
}

bool ReplaceWithExport(const QString &path, const QString &key, const QString &newKey, QString *message)
{
    const QString converting = path + QStringLiteral(".converting");
    RemoveBuilding(converting);
    bool ok = ExportKeyed(path, key, converting, newKey, message);
    // The new file must open as a catalog before it takes the old one's place (in one step).
    if (ok && !CDatabase::Open(converting, newKey, false, message))
        ok = false;
    if (!ok) {
        RemoveBuilding(converting);
        return false;
    }
    QString error;
    if (!FileReplace::MoveOver(converting, path, &error)) {
        *message = QStringLiteral("Cannot write %1: %2").arg(path, error);
        return false;
    }
    return true;
}

} // namespace CatalogFile
