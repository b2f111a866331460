#pragma once

#include "csv/CsvFile.h"
#include "import/ImportPlan.h"

#include <QVector>

class CDatabase;

// What an import of the rows would do (see ImportPlan.h): a row's item is a duplicate when the
// catalog has the same url, or the same artist, title and label number.
struct CsvImportPlan : ImportPlan
{
    QVector<int> lines; // the file's line of each item
};

// Builds the plan with the rule of each column (-1: ignored; see ImportRules.h). A value that
// does not fit its field, or a row without artist or title, gives false and error names the line.
bool PlanCsvImport(CDatabase *db, const CsvDocument &document, const QVector<int> &mapping, CsvImportPlan &plan,
                   QString *error);

// RunImport of the plan.
qint64 RunCsvImport(CDatabase *db, const CsvImportPlan &plan, bool includeDuplicates,
                    const ExportProgress &progress = ExportProgress());
