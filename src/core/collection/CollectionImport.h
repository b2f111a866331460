#pragma once

#include "import/ImportPlan.h"

#include <QString>
#include <functional>

class CDatabase;

// The other collection programs whose files can be imported.
enum class CollectionFormat { Unknown, Tellico, MusicInfo, Gcstar, DataCrow };

// The format's name as messages and the preview show it.
QString CollectionFormatName(CollectionFormat format);

// Reads a file of another collection program, its format recognised by its content (a Tellico
// .tc archive or Tellico XML, a music collector's musicinfo XML export, a GCstar music
// collection, a Data Crow music XML export) and not by its name, and plans its import: each
// post's line is its place among the file's posts. A zip archive is unpacked with limits into a
// temporary folder the plan keeps. False, with the reason in error, when the file cannot be read,
// is of no format known here, or has a post without artist or title; nothing is then planned.
bool PlanCollectionImport(CDatabase *db, const QString &path, ImportPlan &plan, CollectionFormat &format,
                          QString *error, const std::function<bool()> &keepGoing = {});
