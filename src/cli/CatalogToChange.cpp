/*
 * Opens catalogs for commands that write and closes off an import with its messages. A catalog to
 * be changed must open, be writable and pass the soundness check, in that order; a dry run needs
 * just the open.
 */
#include "CatalogToChange.h"

#include "storage/CatalogHealth.h"
#include "storage/DatabaseEx.h"

bool CliOpenCatalogToChange(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db)
{
    if (!CDatabaseEx::OpenDatabase(db, path, context.password))
        return false;
    QString why = db->WhyReadOnly();
    // The soundness check runs only on a writable catalog, and both refusals leave their reason in
    // why for the one CliFail below.
    if (why.isEmpty() && CatalogHealth::SoundBeforeWriting(*db, &why))
        return true;
    CliFail(why);
    return false;
}

bool CliOpenCatalogToImport(const CliContext &context, const QString &path, bool dryRun,
                            std::unique_ptr<CDatabase> &db)
{
    return dryRun ? CDatabaseEx::OpenDatabase(db, path, context.password) : CliOpenCatalogToChange(context, path, db);
}

int CliFinishImport(const QString &catalog, const QString &counts, bool dryRun, const std::function<qint64()> &run)
{
    if (dryRun) {
        CliPrint(counts);
        return CLI_OK;
    }
    // Counts only for an import that happened.
    const int reported = CliMessagesShown();
    // A negative result means failure, while 0 is a successful import that added nothing. The
    // message count is taken before this call so that messages shown during it can be told apart.
    const qint64 imported = run();
    if (imported < 0)
        return CliFailUnlessReported(reported,
                                     QStringLiteral("The import into %1 failed; nothing was imported.").arg(catalog));
    CliPrint(counts);
    CliPrint(QStringLiteral("%1 imported").arg(imported));
    return CLI_OK;
}
