#pragma once

#include "output/XmlExport.h"
#include "storage/ItemFilter.h"

#include <QString>

class CDatabase;

// Writes the items of the list's scope (order, recycle bin, filter) as a Tellico file (.tc): a
// zip archive with tellico.xml (see CTellicoDocument) and images/ with the covers found in
// imageDir. The file is replaced only when the whole export succeeded; a failed or cancelled
// export leaves the old file (or none) and returns false; the reason of a failure is reported.
bool ExportTellico(CDatabase *db, const ItemFilter &filter, const QString &order, bool recycle, const QString &path,
                   const QString &imageDir, const ExportProgress &progress = ExportProgress());
