#pragma once

#include "storage/Database.h"
#include "storage/ReadTransaction.h"
#include "support/MessageSink.h"
#include "support/OrderedParts.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <sched.h>
#include <thread>

// The workers of an export made in parts (MakePartsInOrder), each reading the catalog on a
// connection of its own.

// The cores this process may run on (taskset, a container's share), not the machine's: on one
// core, workers only add their connections' key derivations and their switching.
inline int UsableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return CPU_COUNT(&set);
    return int(std::thread::hardware_concurrency());
}

// How many workers an export of this many items gets: none below a few thousand items, since
// each worker's connection costs one key derivation; at most four, and never more than the
// usable cores.
inline int PartWorkerCount(qint64 items)
{
    constexpr qint64 kItemsForWorkers = 2000;
    constexpr int kMostWorkers = 4;
    const int cores = UsableCores();
    return items < kItemsForWorkers || cores < 2 ? 0 : std::min(cores, kMostWorkers);
}

// Starts a worker on its own connection to db, reading in a transaction of its own; the caller's
// transaction, open already, keeps any writer out meanwhile, so all read the same catalog. The
// worker's messages are kept in messages. Maker is made from the connection and args and has
// IsValid() and Make(part, result). An empty maker when the worker cannot start.
template <class Maker, class... Args>
PartMaker StartPartWorker(const CDatabase &db, CKeptMessages &messages, const Args &...args)
{
    SetThreadMessageSink(&messages);
    struct Connection
    {
        std::unique_ptr<CDatabase> db;
        std::optional<CReadTransaction> snapshot;
        std::optional<Maker> maker;
    };
    auto connection = std::make_shared<Connection>();
    QString error;
    connection->db = db.OpenAnother(&error);
    if (!connection->db) {
        messages.ShowMessage(MessageKind::Error, error);
        return PartMaker();
    }
    connection->snapshot.emplace(*connection->db);
    connection->maker.emplace(*connection->db, args...);
    if (!connection->maker->IsValid())
        return PartMaker();
    return [connection](int part, QByteArray &result) { return connection->maker->Make(part, result); };
}
