#pragma once

#include "csv/CsvFile.h"
#include "output/XmlExport.h"
#include "storage/MusicItem.h"

#include <QVector>

class CDatabase;

// What an import would do, worked out before anything is written: the item of every row and
// whether the catalog already has it (the same url, or the same artist, title and label number,
// ignoring case and surrounding blanks; items in the recycle bin do not count).
struct CsvImportPlan
{
    QVector<MusicItem> items;
    QVector<int> lines; // the file's line of each item
    QVector<bool> duplicate;
    int newCount = 0;
    int duplicateCount = 0;
};

// Builds the plan with the rule of each column (-1: ignored; see ImportRules.h). A value that
// does not fit its field, or a row without artist or title, gives false and error names the line.
bool PlanCsvImport(CDatabase *db, const CsvDocument &document, const QVector<int> &mapping, CsvImportPlan &plan,
                   QString *error);

// Saves the new items of the plan (the duplicates too with includeDuplicates) in one
// transaction, the lookup values through find-or-create. The number of items saved; -1 when the
// engine refuses (reported) or progress cancels: nothing is then stored.
qint64 RunCsvImport(CDatabase *db, const CsvImportPlan &plan, bool includeDuplicates,
                    const ExportProgress &progress = ExportProgress());
