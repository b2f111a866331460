#pragma once

#include "CliCommand.h"

#include "storage/Database.h"

#include <functional>
#include <memory>

// Opens the catalog at path for a command that writes to it. False, with the reason on stderr,
// when it cannot be opened, cannot be written, or the check of every page finds it damaged
// (a damaged file takes no writes, wherever the damage lies).
bool CliOpenCatalogToChange(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db);
// CliOpenCatalogToChange for an import, a plain open for its dry run.
bool CliOpenCatalogToImport(const CliContext &context, const QString &path, bool dryRun,
                            std::unique_ptr<CDatabase> &db);

// The end of an import command: for a dry run the counts alone; otherwise run, then the counts
// and what was imported, or (nothing imported) the failure in one line.
int CliFinishImport(const QString &catalog, const QString &counts, bool dryRun, const std::function<qint64()> &run);
