#pragma once

#include "CliCommand.h"

#include "storage/Database.h"

#include <memory>

// Opens the catalog at path for a command that writes to it. False, with the reason on stderr,
// when it cannot be opened, cannot be written, or the check of every page finds it damaged
// (a damaged file takes no writes, wherever the damage lies).
bool CliOpenCatalogToChange(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db);
