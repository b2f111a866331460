#pragma once

#include <QString>

class CDatabase;

// The engine's quick check of every page of a catalog. Opening reads only the pages it needs and
// a read finds damage only where it meets it, so a write could otherwise go into a damaged file.
namespace CatalogHealth {

enum class Verdict { Sound, Damaged, NotChecked };

// Runs the check on db; it reads the whole file and cannot be stopped midway. Damaged: message
// says what was found and to restore a backup (the connection db then only reads). NotChecked
// (the engine failed otherwise, such as a lock held too long): message is the engine's.
Verdict QuickCheck(CDatabase &db, QString *message);

// For a command about to write: true when the check finds the catalog sound. Otherwise false
// with the message for the user; a damaged catalog is then open for reading only.
bool SoundBeforeWriting(CDatabase &db, QString *message);

} // namespace CatalogHealth
