#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

struct sqlite3;

// A set of ids as one bound value, for "only these posts" (the selected ones) in a query of any
// size: calyx_in_ids(music.music_id, ?) with the set bound as a blob.
namespace IdSet {

QByteArray ToBlob(QVector<qint32> ids);
// Registers calyx_in_ids(id, set) on a connection; false when the engine refuses.
bool Register(sqlite3 *handle);

} // namespace IdSet
