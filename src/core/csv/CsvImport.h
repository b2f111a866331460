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

// The plan of a CSV file that is not held in memory: which of its rows (the default mapping)
// are duplicates. The import reads the file again and refuses it when it changed since.
struct CsvFilePlan
{
    QString path;
    CsvEncoding encoding = CsvEncoding::Automatic;
    QVector<bool> duplicate; // per post, in the file's order
    int newCount = 0;
    int duplicateCount = 0;
    QByteArray digest; // of the rows as planned
};

// As PlanCsvImport, reading the file a row at a time; a file that cannot be read gives false
// with the reason.
bool PlanCsvFile(CDatabase *db, const QString &path, CsvEncoding encoding, CsvFilePlan &plan, QString *error);

// Saves the posts of the plan as RunCsvImport does, reading the file again. -1 (reported) also
// when the file no longer holds the rows that were planned: nothing is then stored.
qint64 RunCsvFileImport(CDatabase *db, const CsvFilePlan &plan, bool includeDuplicates,
                        const ExportProgress &progress = ExportProgress());
