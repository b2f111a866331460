#include "CatalogToChange.h"

#include "storage/CatalogHealth.h"
#include "storage/DatabaseEx.h"

bool CliOpenCatalogToChange(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db)
{
    if (!CDatabaseEx::OpenDatabase(db, path, context.password))
        return false;
    QString why = db->WhyReadOnly();
    if (why.isEmpty() && CatalogHealth::SoundBeforeWriting(*db, &why))
        return true;
    CliFail(why);
    return false;
}
