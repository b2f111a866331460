#include "CliCatalog.h"

#include "CliCommand.h"

#include "storage/DatabaseEx.h"

bool OpenCatalog(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db)
{
    return CDatabaseEx::OpenDatabase(db, path, context.password);
}

// A command that changes the catalog stops before it starts when the catalog cannot be written.
bool OpenCatalogToChange(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db)
{
    if (!OpenCatalog(context, path, db))
        return false;
    const QString why = db->WhyReadOnly();
    if (why.isEmpty())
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
