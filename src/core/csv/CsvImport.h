#pragma once

#include "csv/CsvFile.h"
#include "import/ImportPlan.h"

#include <QVector>

class CDatabase;

// The plan of a CSV import: each item's line is its line in the file.
using CsvImportPlan = ImportPlan;

// Builds the plan with the rule of each column (-1: ignored; see ImportRules.h). A value that
// does not fit its field, or a row without artist or title, gives false and error names the line.
bool PlanCsvImport(CDatabase *db, const CsvDocument &document, const QVector<int> &mapping, CsvImportPlan &plan,
                   QString *error);

// RunImport of the plan (a CSV file has neither tracks nor covers).
qint64 RunCsvImport(CDatabase *db, const CsvImportPlan &plan, bool includeDuplicates,
                    const ExportProgress &progress = ExportProgress());
