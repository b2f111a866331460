#pragma once

#include "storage/Database.h"

#include <QString>
#include <memory>

struct CliContext;

// Opens a catalog with the command's password; the failure went to stderr.
bool OpenCatalog(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db);
// A command that changes the catalog stops before it starts when the catalog cannot be written.
bool OpenCatalogToChange(const CliContext &context, const QString &path, std::unique_ptr<CDatabase> &db);
bool ParseId(const QString &text, qint32 *id);
