#pragma once

#include <QString>
#include <vector>

class CDatabase;

// The catalog's format version, kept in the file's header (PRAGMA user_version). schema.sql is
// version 1; each upgrade step raises the version by one. A file that records 0 was made before
// catalogs carried a version and has the tables of version 1.
namespace SchemaVersion {

struct Step
{
    const char *what; // one line for the notes and the failure message
    const char *sql;  // runs inside the upgrade's transaction; may hold several statements
};
using StepList = std::vector<Step>;

constexpr int kBaseVersion = 1;

// The program's steps, oldest first.
const StepList &Steps();
// The version of a catalog with every step applied: what new catalogs carry.
int Current(const StepList &steps = Steps());

// The recorded version; -1 (and error set) when it cannot be read.
int Read(CDatabase &db, QString *error);

// Runs the steps that bring a catalog of version `from` up to Current(steps) and records the
// new version. The caller holds the transaction; false with error set on the first failure.
bool ApplySteps(CDatabase &db, int from, const StepList &steps, QString *error);

} // namespace SchemaVersion
