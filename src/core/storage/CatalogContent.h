#pragma once

#include "storage/SchemaVersion.h"
#include "support/Result.h"

#include <QString>

class CDatabase;

// Whether a database holds what the program reads: every table and column of a new catalog of
// the given version (schema.sql and the steps up to it), the lookup tables included.
namespace CatalogContent {

// Empty when everything is there; otherwise what is missing first ("the table music_artists is
// missing", "the table music has no column title"). A failure carries the engine's message.
CResult<QString> Missing(CDatabase &db, int version, const SchemaVersion::StepList &steps);

} // namespace CatalogContent
