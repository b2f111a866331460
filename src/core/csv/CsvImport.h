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

// A duplicate as a preview lists it.
struct CsvDuplicate
{
    int line = 0;
    QString artistName;
    QString title;
};

// How many duplicates a plan of a file keeps for a preview; the rest are only counted.
inline constexpr int kListedDuplicates = 1000;

// The plan of a CSV file that is not held in memory: which of its rows are duplicates. The
// import reads the file again and refuses it when it changed since.
struct CsvFilePlan
{
    QString path;
    CsvEncoding encoding = CsvEncoding::Automatic;
    QVector<int> mapping; // the rule of each column; empty: the header's own (DefaultMapping)
    QStringList header;
    QVector<bool> duplicate; // per post, in the file's order
    int newCount = 0;
    int duplicateCount = 0;
    QVector<CsvDuplicate> firstDuplicates; // at most kListedDuplicates
    QByteArray digest;                     // of the header and the rows as planned
};

// As PlanCsvImport, reading the file a row at a time with the mapping (empty: the header's
// own). A file that cannot be read gives false with the reason; progress (told the bytes read)
// stops the reading with false and error empty.
bool PlanCsvFile(CDatabase *db, const QString &path, CsvEncoding encoding, CsvFilePlan &plan, QString *error,
                 const QVector<int> &mapping = QVector<int>(), const ExportProgress &progress = ExportProgress());

// Saves the posts of the plan as RunCsvImport does, reading the file again. -1 (reported) also
// when the file no longer holds the header and rows that were planned: nothing is then stored.
qint64 RunCsvFileImport(CDatabase *db, const CsvFilePlan &plan, bool includeDuplicates,
                        const ExportProgress &progress = ExportProgress());
