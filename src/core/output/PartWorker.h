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

// Whether an export of this many items pays for connections of its own: each costs one key
// derivation, which a few thousand items outweigh.
inline bool PaysForConnections(qint64 items)
{
    constexpr qint64 kItemsForConnections = 2000;
    return items >= kItemsForConnections;
}

// How many workers an export of this many items gets: none when connections of their own do
// not pay; at most four, and never more than the usable cores.
inline int PartWorkerCount(qint64 items)
{
    constexpr int kMostWorkers = 4;
    const int cores = UsableCores();
    return !PaysForConnections(items) || cores < 2 ? 0 : std::min(cores, kMostWorkers);
}

// A connection of its own to a catalog, reading in a transaction of its own; the caller's
// transaction, open already, keeps any writer out meanwhile, so both read the same catalog.
class CReadingConnection final
{
public:
    // Null, with error set, when the catalog cannot be opened again.
    static std::unique_ptr<CReadingConnection> Open(const CDatabase &db, QString *error)
    {
        std::unique_ptr<CDatabase> opened = db.OpenAnother(error);
        if (!opened)
            return nullptr;
        return std::unique_ptr<CReadingConnection>(new CReadingConnection(std::move(opened)));
    }
    CDatabase &Db() const { return *m_pDB; }

private:
    explicit CReadingConnection(std::unique_ptr<CDatabase> db)
        : m_pDB(std::move(db))
        , m_snapshot(*m_pDB)
    {
    }
    std::unique_ptr<CDatabase> m_pDB;
    CReadTransaction m_snapshot;
};

// Starts a worker on a reading connection of its own. The worker's messages are kept in
// messages. Maker is made from the connection and args and has IsValid() and Make(part, result).
// An empty maker when the worker cannot start.
template <class Maker, class... Args>
PartMaker StartPartWorker(const CDatabase &db, CKeptMessages &messages, const Args &...args)
{
    SetThreadMessageSink(&messages);
    struct Connection
    {
        std::unique_ptr<CReadingConnection> reading;
        std::optional<Maker> maker;
    };
    auto connection = std::make_shared<Connection>();
    QString error;
    connection->reading = CReadingConnection::Open(db, &error);
    if (!connection->reading) {
        messages.ShowMessage(MessageKind::Error, error);
        return PartMaker();
    }
    connection->maker.emplace(connection->reading->Db(), args...);
    if (!connection->maker->IsValid())
        return PartMaker();
    return [connection](int part, QByteArray &result) { return connection->maker->Make(part, result); };
}
