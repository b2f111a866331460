#pragma once

#include "storage/Database.h"

#include <QString>
#include <functional>
#include <memory>

struct CliContext;

// Opens a catalog with the command's password; the failure went to stderr.
bool OpenCatalog(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db);
// Opens the catalog for a command that writes to it. False, with the reason on stderr, when it
// cannot be opened, cannot be written, or the check of every page finds it damaged (a damaged
// file takes no writes, wherever the damage lies).
bool OpenCatalogToChange(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db);
// OpenCatalogToChange for an import, a plain open for its dry run.
bool OpenCatalogToImport(const CliContext &context, const QString &path, bool dryRun, std::unique_ptr<CDatabase> &db);
// The end of an import command: for a dry run the counts alone; otherwise run, then the counts
// and what was imported, or (nothing imported) the failure in one line.
int FinishImport(const QString &catalog, const QString &counts, bool dryRun, const std::function<qint64()> &run);
bool ParseId(const QString &text, qint32 *id);
