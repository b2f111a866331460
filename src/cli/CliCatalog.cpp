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

bool ParseId(const QString &text, qint32 *id)
{
    bool ok = false;
    *id = text.toInt(&ok);
    return ok;
}
