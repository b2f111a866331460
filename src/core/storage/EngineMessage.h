#pragma once

#include <QString>

struct sqlite3;

// What the engine's failures mean to the user, shared by opening a connection and using it.
namespace EngineMessage {
// The engine's text, or for the failures a user can act on (a lock that outlasted the time-out,
// a read-only or damaged file) what happened to the catalog. damaged: the connection already
// found the file damaged, so a refused write says so.
QString For(sqlite3 *handle, const char *text = nullptr, bool damaged = false);
// The engine's result code says the file is damaged or is no database.
bool IsDamage(int code);
} // namespace EngineMessage
