#pragma once

#include "CliCommand.h"

#include <functional>

class CDatabase;
struct ImportPlan;

// Makes the plan of an import from source into the catalog: false with the message to fail
// with, or true with the line that sums the plan up.
using ImportPlanner = std::function<bool(CDatabase *db, const QString &source, QString &summary, QString &error)>;

// The import commands' common run, "NAME FILE SOURCE [--dry-run] [--all]": opens the catalog,
// plans and prints the summary, then imports (the duplicates too with --all) unless --dry-run
// and prints "N imported". plan is the planner's plan.
int RunImportCommand(const CliCommand &self, CliContext &context, const ImportPlan &plan, const ImportPlanner &planner);
