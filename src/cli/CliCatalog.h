#pragma once

#include "storage/Database.h"

#include <QString>
#include <memory>

struct CliContext;

// Opens a catalog with the command's password; the failure went to stderr.
bool OpenCatalog(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db);
// Opens the catalog at path for a command that writes to it. False, with the reason on stderr,
// when it cannot be opened, cannot be written, or the check of every page finds it damaged
// (a damaged file takes no writes, wherever the damage lies).
bool OpenCatalogToChange(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db);
bool ParseId(const QString &text, qint32 *id);
