#include "CliCatalog.h"

#include "CliCommand.h"

#include "storage/CatalogHealth.h"
#include "storage/DatabaseEx.h"

bool OpenCatalog(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db)
{
    return CDatabaseEx::OpenDatabase(db, path, context.password);
}

bool OpenCatalogToChange(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db)
{
    if (!OpenCatalog(context, path, db))
        return false;
    QString why = db->WhyReadOnly();
    if (why.isEmpty() && CatalogHealth::SoundBeforeWriting(*db, &why))
        return true;
    CliFail(why);
    return false;
}

bool OpenCatalogToImport(const CliContext &context, const QString &path, bool dryRun, std::unique_ptr<CDatabase> &db)
{
    return dryRun ? OpenCatalog(context, path, db) : OpenCatalogToChange(context, path, db);
}

int FinishImport(const QString &catalog, const QString &counts, bool dryRun, const std::function<qint64()> &run)
{
    if (dryRun) {
        CliPrint(counts);
        return CLI_OK;
    }
    // Counts only for an import that happened.
    const int reported = CliMessagesShown();
    const qint64 imported = run();
    if (imported < 0)
        return CliFailUnlessReported(reported,
                                     QStringLiteral("The import into %1 failed; nothing was imported.").arg(catalog));
    CliPrint(counts);
    CliPrint(QStringLiteral("%1 imported").arg(imported));
    return CLI_OK;
}

bool ParseId(const QString &text, qint32 *id)
{
    bool ok = false;
    *id = text.toInt(&ok);
    return ok;
}
